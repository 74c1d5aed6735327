#pragma once

#include <cstdint>
#include <vector>

#include "game/layout/PVec.h"

namespace levelcheck {

// Plays a layout the way a simple, careful player would: only tiles that are not enclosed on all 18
// tested neighbours can be picked, a picked tile goes into a tray of seven slots, three of a kind in
// the tray vanish, and seven tiles without a triple lose the level. No tools, no continues, and no
// rearrangement of the board.
class TraySimulator {
public:
    static constexpr int kTraySlots = 7;

    struct Result {
        bool won = false;
        int picks = 0;
        // Picks made while no triple could be completed from the exposed tiles and the tray.
        int blindPicks = 0;
        // The most tiles the tray held at once.
        int fullestTray = 0;
    };

    // `seed` 0 plays the fixed greedy order; another seed breaks ties at random.
    static Result Play(const std::vector<game::PVec>& layout, uint32_t seed);

    // Tiles enclosed on all 18 tested neighbours: they cannot be seen or picked.
    static int CountEnclosed(const std::vector<game::PVec>& layout);
};

}  // namespace levelcheck
