#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/ui/EventListener.h"

namespace core {
class BaseWindow;
}
namespace engine {
class GameObject;
}
namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

namespace game {

// Turns the shape when the player swipes over the game window. The window's
// full-area child "root" is the drag area; the shape follows the finger with a lag
// (Tick), and tile taps are off from the first turning move until the finger lifts.
// A swipe that starts on a tile needs a longer move, and turns slowly at first, so
// that a slightly wobbly tap still counts as a tap.
class RotateController {
public:
    // A touch that began on a tile model (the tile's click component sets it).
    static bool touchOnTile;
    // Move scale (degrees per UI unit) and the move needed before a turn, for touches on a tile.
    static constexpr float kTileScale = 0.01f;
    static constexpr float kTileThreshold = 0.36f;
    // How fast the shape catches up with the finger, per millisecond.
    static constexpr float kFollowPerMs = 0.026f;
    // touchOnTile back to false.
    static void ResetForTests() { touchOnTile = false; }

    // Takes the window's child "root" as the drag area.
    explicit RotateController(core::BaseWindow& window);
    // The same on any UI component with a child "root" (or on that drag area itself
    // when it has no such child).
    explicit RotateController(const std::shared_ptr<engine::ui::GComponent>& owner);
    ~RotateController();
    RotateController(const RotateController&) = delete;
    RotateController& operator=(const RotateController&) = delete;

    // Both the shown and the aimed-at angles (degrees), at level start.
    void Reset(const glm::vec3& startAngles);
    // Moves the shown angles toward the aimed-at ones and turns the board root by the difference.
    void Tick(float deltaMs);

    // The transform turned by Tick; without one, the scene object "BoxRoot" is looked up.
    void SetBoardRoot(engine::GameObject* root);
    // Whether the first-run guide holds the shape still (it allows turning from its
    // fourth step on); the game window supplies it. Unset: never.
    std::function<bool()> guideHoldsRotation;

    // The drag area's touch handlers (UI coordinates).
    void OnTouchBegin(glm::vec2 position);
    void OnTouchMove(glm::vec2 position);
    void OnTouchEnd();

    // The drag area exists and is not disposed.
    bool Attached() const;

    core::BaseWindow* window = nullptr;
    float threshold = 0.26f;
    float scale = 0.15f;
    glm::vec2 lastTouch{0.0f};
    glm::vec3 targetAngles{0.0f};
    glm::vec3 angles{0.0f};
    glm::vec2 areaHome{0.0f};

private:
    void Attach(const std::shared_ptr<engine::ui::GComponent>& owner);
    void PutAreaHome();
    engine::GameObject* BoardRoot();

    std::weak_ptr<engine::ui::GObject>
        dragArea;  // NOLINT(readability-identifier-naming): the name the game gives it
    engine::ui::EventListener::Id beginId_ = 0;
    engine::ui::EventListener::Id moveId_ = 0;
    engine::ui::EventListener::Id endId_ = 0;
    engine::WeakRef<engine::GameObject> boardRoot_;
};

}  // namespace game
