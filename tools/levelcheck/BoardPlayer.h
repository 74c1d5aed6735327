#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace core {
class MsgBus;
}
namespace engine {
class Scene;
}
namespace game {
class BoardRoot;
class SlotTray;
}  // namespace game

namespace levelcheck {

class CheckerWindow;

// Plays a level on the game's own board and tray, headless, the way a simple, careful player
// would: only tiles the board shows can be picked; a picked tile goes the road of a tap (off the
// board, into the tray, the board's check), and the frames run until the tiles have landed,
// triples have vanished and the board's shift has slid. The board's exposure rule, its shift
// mode for the level and the tray's matching and lock are the game's; the choice of tile is the
// player's: finish a triple the tray has started, else start one that is all in sight, else dig
// where the most buried tiles come to light. No tools and no continues.
class BoardPlayer {
public:
    struct Result {
        bool won = false;
        int picks = 0;
        // Picks made while no triple could be completed from the shown tiles and the tray.
        int blindPicks = 0;
        // The most tiles the tray held at once.
        int fullestTray = 0;
        // Tiles the board hid once the drop-in was over.
        int hidden = 0;
    };

    BoardPlayer();
    ~BoardPlayer();
    BoardPlayer(const BoardPlayer&) = delete;
    BoardPlayer& operator=(const BoardPlayer&) = delete;

    // Plays the layout now in GameState's level in play, as level `level` (its shift mode).
    // `seed` 0 plays the fixed greedy order; another seed breaks ties at random.
    Result Play(int32_t level, uint32_t seed);

private:
    void Frames(int count, bool withBoard);
    bool Settle();

    std::unique_ptr<core::MsgBus> bus_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<CheckerWindow> window_;
    std::unique_ptr<game::BoardRoot> board_;
    std::unique_ptr<game::SlotTray> tray_;
};

}  // namespace levelcheck
