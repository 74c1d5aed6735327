#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/board/OccupancyIndex.h"
#include "game/layout/PVec.h"

namespace game {

class BoardRoot;

// From level 6 on, each triple formed in the tray shifts the board's tiles one
// step in a direction the level picks (mode = level mod 8; levels below 6 and
// every eighth level stay still). A tile moves to a free grid point of the
// layout that no tray tile calls home; the board is sorted along the direction
// so that the tiles in front move first and each moves at most one step.
class BoardShifter {
public:
    static constexpr int32_t kFirstShiftLevel = 6;
    static constexpr int32_t kModes = 8;

    explicit BoardShifter(BoardRoot& board) : board_(board) {}

    static int32_t ModeOf(int32_t level);
    // Picks the mode of GameState's level and sorts the board for it.
    void Setup();
    void Shift();
    int32_t Mode() const { return mode_; }
    // Where a tile at pos would go in the current mode (pos itself when it stays).
    glm::ivec3 TargetOf(const PVec& pos) const;

private:
    bool InLayout(const glm::ivec3& p) const { return layout_.Has(p); }
    void IndexLayout();

    BoardRoot& board_;
    int32_t mode_ = 0;
    OccupancyIndex layout_;
};

}  // namespace game
