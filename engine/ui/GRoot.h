#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/ui/GComponent.h"

namespace engine::ui {

enum class ScreenMatchMode { MatchWidthOrHeight, MatchWidth, MatchHeight };

// The root of the UI tree, one per process. It scales the design size to the
// screen, turns pointer events into touch, drag and click events, and advances
// the toolkit's timers, tweens and transitions on unscaled time.
//
// Pointer rules: a touch begins on the topmost visible, touchable object under the
// finger (the root itself when there is none). Touch begin bubbles from that object
// up to the root; touch move and touch end go to the same chain even when the
// finger has left it. A click follows a release over the pressed object (or over a
// child of it) unless the finger moved more than ClickCancelDistance or a drag
// started; it bubbles from the deepest pressed object under the release point.
class GRoot : public GComponent {
public:
    struct Hooks {
        std::function<bool(const engine::PointerEvent&)> onPointer;
        std::function<void(float)> onUpdate;
    };

    GRoot();

    static GRoot& Inst();
    static std::shared_ptr<GRoot> Shared();
    // A new, empty root at the default scale; every tween and timer is dropped.
    static void ResetForTests();
    // What the app step calls: pointer events in window pixels, and the unscaled
    // seconds of each frame. Both act on whichever root is current.
    static Hooks MakeHooks();

    // Content scaling: the root takes the size of the screen divided by the scale
    // factor; matching width or height picks the smaller of the two ratios, so the
    // whole design size fits.
    void SetContentScaleFactor(int designWidth, int designHeight,
                               ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
    void SetScreenSize(int widthPx, int heightPx);
    float ContentScaleFactor() const { return scale_; }
    glm::ivec2 ScreenSize() const { return screen_; }
    glm::ivec2 DesignSize() const { return design_; }
    glm::vec2 ScreenToUi(glm::vec2 px) const { return px / scale_; }
    glm::vec2 UiToScreen(glm::vec2 ui) const { return ui * scale_; }

    // Delivers a pointer event (window pixels). True when the touch belongs to the
    // UI alone: it began on a button or a list (or inside one). Touches on anything
    // else (backgrounds, drag areas, the bare root) are delivered here and are also
    // left for the scene.
    bool HandlePointer(const engine::PointerEvent& event);
    // The object a touch at this point (UI units) would begin on: nullptr when the
    // root is untouchable, the root itself when nothing else is there.
    std::shared_ptr<GObject> HitTest(glm::vec2 point);
    bool IsTouching() const { return touch_.active; }
    glm::vec2 TouchPosition() const { return touch_.lastPos; }
    // The object the current touch began on, or nullptr.
    std::shared_ptr<GObject> TouchTarget() const;

    void Update(float unscaledDeltaSeconds);

    // Finger travel (UI units) that turns a touch into a drag or cancels its click.
    float DragThreshold = 5.0f;
    float ClickCancelDistance = 50.0f;

private:
    struct Touch {
        bool active = false;
        bool aboveUi = false;
        std::vector<std::weak_ptr<GObject>> chain;
        glm::vec2 downPos{0.0f};
        glm::vec2 lastPos{0.0f};
        glm::vec2 lastScreen{0.0f};
        bool clickCancelled = false;
        std::weak_ptr<GObject> dragTarget;
        bool dragging = false;
        glm::vec2 dragFrom{0.0f};
    };

    void ApplyScale();
    GObject* HitObject(GObject& obj, glm::vec2 point);
    std::vector<std::shared_ptr<GObject>> ChainFrom(GObject* obj);
    std::vector<std::shared_ptr<GObject>> LiveChain() const;
    EventContext MakeContext(std::vector<std::shared_ptr<GObject>> chain) const;
    void Down(glm::vec2 p);
    void Move(glm::vec2 p);
    void Up(glm::vec2 p);

    glm::ivec2 design_{720, 1280};
    glm::ivec2 screen_{720, 1280};
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
    float scale_ = 1.0f;
    Touch touch_;
};

}  // namespace engine::ui
