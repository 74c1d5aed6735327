#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace core {
class BaseWindow;
}
namespace engine::ui {
class GObject;
}
namespace game {
class GameController;
class Voxa3DUI;
}  // namespace game

namespace app {

// Plays the game by itself (`--autoplay N`): while a level is in play it taps N tiles, one about
// every kIntervalSeconds, through the same road a finger takes (a press and a release on the
// screen point of the tile, which the scene's ray cast must find first). Its choice is a simple,
// careful player's: finish a kind the tray holds, else start a kind with three in reach, else the
// kind with most tiles in reach. It waits while the board drops in, slides, or the tray is locked.
// When a tap took nothing (the guide asks for a turn, say), it swipes across the sky above the
// shape instead, as a player turns the board to look at it.
//
// Between levels it presses buttons as a player does, each after looking at its window for
// kLookSeconds: the win window's home button after a won level, and on the home screen the level
// button, while it has taps left, levels to win and a life to play with (or the last level won);
// a window that opens over the home screen by itself (the rating request) it closes.
// A failed level is continued for free where it may be, otherwise given up (it starts again).
class AutoPlayer : public engine::Component {
public:
    static constexpr double kIntervalSeconds = 0.35;
    static constexpr double kLookSeconds = 1.0;
    // A give-up waits for the fail window's close button to fade in.
    static constexpr double kGiveUpSeconds = 3.0;
    static constexpr int32_t kEveryLevel = std::numeric_limits<int32_t>::max();

    // taps: tiles to tap in all; levels: levels to win before it stays on the home screen.
    explicit AutoPlayer(int32_t taps, int32_t levels = kEveryLevel) : left_(taps), levels_(levels) {}

    void Update() override;

    int32_t TapsMade() const { return made_; }
    int32_t LevelsWon() const { return won_; }
    // Presses of the home screen's level button.
    int32_t PlaysStarted() const { return plays_; }

    // Where a tap lands on the tile: its centre on the screen, when the ray from the main camera
    // through that point hits the tile's own collider first; none for a hidden, moving or covered
    // tile.
    static std::optional<glm::vec2> TapPoint(const game::Voxa3DUI& tile);
    // The screen point (pixels) in the middle of a UI object.
    static glm::vec2 ScreenPoint(const engine::ui::GObject& object);

private:
    // A button of the window in front to press, when there is one; true when something was pressed
    // or is being looked at (no tile is tapped then).
    bool PressButtons(game::GameController* controller);
    // True once the same window has been in front for seconds.
    bool LookedAt(const core::BaseWindow& window, double seconds);
    void Press(const engine::ui::GObject& object);
    std::optional<glm::vec2> ChooseTap(game::GameController& controller) const;
    void QueueSwipe();

    int32_t left_;
    int32_t levels_;
    int32_t made_ = 0;
    int32_t won_ = 0;
    int32_t plays_ = 0;
    double nextAt_ = 0.0;
    // Pointer events still to send, one a frame (a tap's release, a swipe's moves).
    std::deque<engine::PointerEvent> queued_;
    // Board tiles before the last tap; -1 when none is waiting to be judged.
    int64_t tilesBeforeTap_ = -1;
    // The window being looked at and since when (unscaled seconds).
    const core::BaseWindow* looking_ = nullptr;
    std::weak_ptr<engine::ui::GObject> lookingAt_;
    double lookingSince_ = 0.0;
};

}  // namespace app
