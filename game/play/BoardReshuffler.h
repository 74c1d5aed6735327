#pragma once

#include <cstddef>
#include <cstdint>

#include "game/layout/PVec.h"

namespace game {

class BoardRoot;

// When no triple can be reached any more, the board's tiles gather into a compact
// block: d x d wide (d the ceiling of the cube root of the count, less one) and as
// high as it takes, each tile walking there along the axes with its own kind. Tiles
// in the tray keep their homes.
class BoardReshuffler {
public:
    explicit BoardReshuffler(BoardRoot& board) : board_(board) {}

    // d for count tiles: 0 for one tile (or none), 1 for 2 to 8, 2 for 9 to 27, 3 for 28 to 64.
    static int32_t BlockSide(size_t count);
    // Where tile i of the block of side d goes, with kind.
    static PVec BlockPoint(size_t i, int32_t d, int32_t kind);

    void Reshuffle();

private:
    BoardRoot& board_;
};

}  // namespace game
