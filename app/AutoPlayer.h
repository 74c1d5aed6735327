#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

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
class AutoPlayer : public engine::Component {
public:
    static constexpr double kIntervalSeconds = 0.35;

    explicit AutoPlayer(int32_t taps) : left_(taps) {}

    void Update() override;

    int32_t TapsMade() const { return made_; }

    // Where a tap lands on the tile: its centre on the screen, when the ray from the main camera
    // through that point hits the tile's own collider first; none for a hidden, moving or covered
    // tile.
    static std::optional<glm::vec2> TapPoint(const game::Voxa3DUI& tile);

private:
    std::optional<glm::vec2> ChooseTap(game::GameController& controller) const;
    void QueueSwipe();

    int32_t left_;
    int32_t made_ = 0;
    double nextAt_ = 0.0;
    // Pointer events still to send, one a frame (a tap's release, a swipe's moves).
    std::deque<engine::PointerEvent> queued_;
    // Board tiles before the last tap; -1 when none is waiting to be judged.
    int64_t tilesBeforeTap_ = -1;
};

}  // namespace app
