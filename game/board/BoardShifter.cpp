/*
 * Shifts the board's tiles over the points of the current layout, at most one move per tile and
 * call. Setup turns the level into a mode, indexes the layout and sorts the board to suit that
 * mode. Shift then walks the tiles in the board's order, asks TargetOf where each would go and
 * slides those whose target passes its checks. Setup has to run first: until then mode_ is 0 and
 * Shift returns at once.
 */
#include "game/board/BoardShifter.h"

#include <cmath>

#include "game/board/BoardAnalyzer.h"
#include "game/board/BoardRoot.h"
#include "game/board/IPlayWindow.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"

namespace game {
namespace {

int32_t Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

}  // namespace

// Level 5 gives 0 because it is below the first shifting level; levels 6, 7, 8 and 9 give 6, 7, 0
// and 1, so the cycle starts in its middle.
int32_t BoardShifter::ModeOf(int32_t level) {
    if (level < kFirstShiftLevel) {
        return 0;
    }
    return level % kModes;
}

void BoardShifter::IndexLayout() {
    layout_.Clear();
    for (const PVec& p : GameState::play.layout) {
        layout_.Add({p.x, p.y, p.z});
    }
}

void BoardShifter::Setup() {
    mode_ = ModeOf(GameState::progress.level);
    IndexLayout();
    switch (mode_) {
        case 1:
            board_.Sort(1, -1);
            break;
        case 2:
            board_.Sort(1, 1);
            break;
        case 3:
            board_.Sort(2, -1);
            break;
        case 4:
            board_.Sort(2, 1);
            break;
        case 5:
            board_.Sort(3, -1);
            break;
        case 6:
            board_.Sort(3, 1);
            break;
        case 7:
            board_.Sort(4, 1);
            break;
        default:
            // The drop-in order stays.
            break;
    }
}

glm::ivec3 BoardShifter::TargetOf(const PVec& pos) const {
    const glm::ivec3 at(pos.x, pos.y, pos.z);
    // The edge test comes before the mode, so a tile it holds back stays put in every mode.
    if (BoardAnalyzer::AtGridEdge(pos)) {
        return at;
    }
    switch (mode_) {
        case 1:
            return at + glm::ivec3(1, 0, 0);
        case 2:
            return at + glm::ivec3(-1, 0, 0);
        case 3:
            return at + glm::ivec3(0, 1, 0);
        case 4:
            return at + glm::ivec3(0, -1, 0);
        case 5:
            return at + glm::ivec3(0, 1, 1);
        case 6:
            return at + glm::ivec3(0, 0, -1);
        case 7: {
            // One step towards the centre along the first axis that is off by more than half a unit and
            // leads to a layout position.
            const glm::vec3 d = GameState::play.center - pos.ToVector3();
            for (int axis = 0; axis < 3; ++axis) {
                // With an offset of (0.5, -1.5, 0) the x axis is skipped, as 0.5 is not more than
                // 0.5, and the step is (0, -1, 0). Only the layout is tested here: if that point
                // is occupied, Shift leaves the tile where it is and no further axis is tried.
                if (std::abs(d[axis]) > 0.5f) {
                    glm::ivec3 step(0);
                    step[axis] = Sign(d[axis]);
                    if (InLayout(at + step)) {
                        return at + step;
                    }
                }
            }
            return at;
        }
        default:
            return at;
    }
}

void BoardShifter::Shift() {
    if (mode_ == 0) {
        return;
    }
    // The layout may have been rewritten by a rearrangement since the level started.
    IndexLayout();
    const SlotTray* tray = board_.Window().Tray();
    // By index; sliding a tile keeps the board's order.
    const std::vector<Voxa3DUI*>& tiles = board_.Tiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        Voxa3DUI* tile = tiles[i];
        const glm::ivec3 target = TargetOf(tile->pos);
        // TargetOf returns the tile's own position for "stay"; without this test the tile would go
        // on to the checks below against its own point.
        if (target == glm::ivec3(tile->pos.x, tile->pos.y, tile->pos.z)) {
            continue;
        }
        if (!InLayout(target) || board_.Occupancy().Has(target)) {
            continue;
        }
        // A tile in the tray still carries a board position in pos. That point is kept free,
        // whatever the kind of the two tiles; without a tray nothing is reserved.
        bool trayHome = false;
        if (tray != nullptr) {
            for (const Voxa3DUI* t : tray->Tiles()) {
                if (t->pos.x == target.x && t->pos.y == target.y && t->pos.z == target.z) {
                    trayHome = true;
                    break;
                }
            }
        }
        if (trayHome) {
            continue;
        }
        board_.SlideTile(*tile, PVec(target.x, target.y, target.z, tile->kind));
    }
}

}  // namespace game
