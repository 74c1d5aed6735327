/*
 * Decides which board tiles are buried and which three of one kind can still be brought together.
 * Visibility comes first: UpdateVisibility reads the board's occupancy index and sets each tile's
 * visible flag, and FindTriple then passes over board tiles that are not visible, so a search is
 * only as current as the last visibility update. A search leaves its tiles in found_, which
 * HighlightFound uses afterwards. The per-kind counts are scratch space, all zero between
 * searches. The static scan functions work the same rules out from plain tile lists, and one of
 * them also serves as the fallback for kinds the count array cannot hold.
 */
#include "game/board/BoardAnalyzer.h"

#include <algorithm>
#include <limits>

#include "game/board/BoardRoot.h"
#include "game/board/IPlayWindow.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"

namespace game {
namespace {

// Kinds are small positive table ids; the counts of a search are kept in a dense
// array indexed by kind + 1 (so -1, "no kind yet", has a place too). A kind
// outside this range sends the search to the plain scan.
constexpr int32_t kMaxDenseKind = 1 << 16;

// Guards the index kind + 1: a kind of -2 would turn into a huge size_t, and the upper bound keeps
// the array at 65537 entries or fewer.
bool Dense(int32_t kind) {
    return kind >= -1 && kind < kMaxDenseKind;
}

// Lives at namespace scope because TrayTiles hands out a reference to it.
const std::vector<Voxa3DUI*> kNoTiles;

}  // namespace

// Built once on first use; the order affects only how soon a search for a gap can stop, not its
// answer.
const std::array<glm::ivec3, BoardAnalyzer::kNeighbourCount>& BoardAnalyzer::NeighbourOffsets() {
    static const std::array<glm::ivec3, kNeighbourCount> offsets = {{
        // The six faces.
        {0, 0, 1},
        {0, 0, -1},
        {0, 1, 0},
        {0, -1, 0},
        {1, 0, 0},
        {-1, 0, 0},
        // The eight corners.
        {1, 1, 1},
        {1, 1, -1},
        {1, -1, 1},
        {1, -1, -1},
        {-1, 1, 1},
        {-1, 1, -1},
        {-1, -1, 1},
        {-1, -1, -1},
        // Four of the twelve edges: those in the x-z plane.
        {1, 0, 1},
        {1, 0, -1},
        {-1, 0, 1},
        {-1, 0, -1},
    }};
    return offsets;
}

// Callers test this before adding an offset, since one step past either limit would overflow a
// signed 32-bit coordinate.
bool BoardAnalyzer::AtGridEdge(const PVec& pos) {
    for (int32_t v : {pos.x, pos.y, pos.z}) {
        if (v == std::numeric_limits<int32_t>::max() || v == std::numeric_limits<int32_t>::min()) {
            return true;
        }
    }
    return false;
}

// Without a tray this gives an empty list, so the searches need no null check of their own.
const std::vector<Voxa3DUI*>& BoardAnalyzer::TrayTiles() const {
    const SlotTray* tray = board_.Window().Tray();
    return tray != nullptr ? tray->Tiles() : kNoTiles;
}

// The answer rests on occupied points, not on which tiles are shown: a hidden tile still helps to
// bury its neighbours, and the order of the loop does not matter.
void BoardAnalyzer::UpdateVisibility() {
    for (Voxa3DUI* tile : board_.Tiles()) {
        tile->SetVisible(!IsEnclosed(tile->pos));
    }
}

// One empty neighbour settles it, so an exposed tile often needs few of the 18 lookups.
bool BoardAnalyzer::IsEnclosed(const PVec& pos) const {
    if (AtGridEdge(pos)) {
        return false;
    }
    const glm::ivec3 at(pos.x, pos.y, pos.z);
    const OccupancyIndex& occupied = board_.Occupancy();
    for (const glm::ivec3& offset : NeighbourOffsets()) {
        if (!occupied.Has(at + offset)) {
            return false;
        }
    }
    return true;
}

// The kind must have passed Dense. Kind 5 uses slot 6 and grows a shorter array to 7 entries. A
// kind is noted as touched while its count is still zero, so the caller has to raise the count at
// once or the kind would be listed again. The reference holds only until the next call, which may
// resize the array.
int32_t& BoardAnalyzer::CountOf(int32_t kind) {
    const auto slot = static_cast<size_t>(kind + 1);
    if (slot >= kindCounts_.size()) {
        kindCounts_.resize(slot + 1, 0);
    }
    if (kindCounts_[slot] == 0) {
        touchedKinds_.push_back(kind);
    }
    return kindCounts_[slot];
}

// Counts first and looks second, which needs a few passes instead of a search per tile. With two
// tiles of kind 7 in the tray and visible board tiles of kinds 4 and 7, the counts are one and
// three: the 4 is passed and its count drops to zero, then the 7 is chosen as first and the two
// tray tiles complete the triple.
bool BoardAnalyzer::FindTriple(bool& noneHighlighted) {
    const std::vector<Voxa3DUI*>& board = board_.Tiles();
    const std::vector<Voxa3DUI*>& tray = TrayTiles();
    for (const Voxa3DUI* tile : board) {
        if (!Dense(tile->kind)) {
            // The fallback leaves before a count is touched, so the counts stay zero for the next
            // search; it fills found_ and noneHighlighted itself.
            return ScanFindTriple(board, tray, found_, noneHighlighted);
        }
    }
    for (const Voxa3DUI* tile : tray) {
        if (!Dense(tile->kind)) {
            return ScanFindTriple(board, tray, found_, noneHighlighted);
        }
    }

    // Hidden board tiles are asked too, and the flag is set whether or not a triple turns up.
    noneHighlighted =
        std::none_of(board.begin(), board.end(), [](const Voxa3DUI* t) { return t->IsHighlighted(); }) &&
        std::none_of(tray.begin(), tray.end(), [](const Voxa3DUI* t) { return t->IsHighlighted(); });

    // Counts per kind: tray tiles, and the visible board tiles not yet passed.
    touchedKinds_.clear();
    for (const Voxa3DUI* tile : tray) {
        ++CountOf(tile->kind);
    }
    for (const Voxa3DUI* tile : board) {
        if (tile->IsVisible()) {
            ++CountOf(tile->kind);
        }
    }

    found_.clear();
    Voxa3DUI* first = nullptr;
    size_t firstIndex = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        Voxa3DUI* tile = board[i];
        if (!tile->IsVisible()) {
            continue;
        }
        const auto slot = static_cast<size_t>(tile->kind + 1);
        // kindCounts_ holds the tray tiles and this and the later visible board tiles.
        if (kindCounts_[slot] >= 3) {
            first = tile;
            firstIndex = i;
            break;
        }
        // This tile cannot start a triple, so it must not count for the later ones.
        --kindCounts_[slot];
    }
    // Resetting only the touched kinds restores the all-zero state without clearing the whole
    // array.
    for (int32_t kind : touchedKinds_) {
        kindCounts_[static_cast<size_t>(kind + 1)] = 0;
    }
    touchedKinds_.clear();
    if (first == nullptr) {
        return false;
    }

    // The same three tiles the plain scan picks.
    found_.push_back(first);
    for (Voxa3DUI* tile : tray) {
        if (found_.size() == 3) {
            return true;
        }
        if (tile->IsKind(first->kind)) {
            found_.push_back(tile);
        }
    }
    for (size_t i = firstIndex + 1; i < board.size() && found_.size() < 3; ++i) {
        Voxa3DUI* tile = board[i];
        if (tile->IsVisible() && tile->IsKind(first->kind)) {
            found_.push_back(tile);
        }
    }
    return true;
}

// After a failed search found_ is empty and this does nothing. The pointers are not owned, so
// Forget has to come before the tiles are released.
void BoardAnalyzer::HighlightFound(bool flag) {
    for (Voxa3DUI* tile : found_) {
        tile->SetHighlight(flag);
    }
}

bool BoardAnalyzer::ScanIsEnclosed(const std::vector<Voxa3DUI*>& board, const PVec& pos) {
    if (AtGridEdge(pos)) {
        return false;
    }
    for (const glm::ivec3& offset : NeighbourOffsets()) {
        const float x = static_cast<float>(pos.x + offset.x);
        const float y = static_cast<float>(pos.y + offset.y);
        const float z = static_cast<float>(pos.z + offset.z);
        const bool held =
            std::any_of(board.begin(), board.end(), [&](const Voxa3DUI* t) { return t->IsAt(x, y, z); });
        if (!held) {
            return false;
        }
    }
    return true;
}

void BoardAnalyzer::ScanVisibility(const std::vector<Voxa3DUI*>& board, std::vector<bool>& visible) {
    visible.clear();
    visible.reserve(board.size());
    for (const Voxa3DUI* tile : board) {
        visible.push_back(!ScanIsEnclosed(board, tile->pos));
    }
}

bool BoardAnalyzer::ScanFindTriple(const std::vector<Voxa3DUI*>& board, const std::vector<Voxa3DUI*>& tray,
                                   std::vector<Voxa3DUI*>& found, bool& noneHighlighted) {
    noneHighlighted =
        std::none_of(board.begin(), board.end(), [](const Voxa3DUI* t) { return t->IsHighlighted(); }) &&
        std::none_of(tray.begin(), tray.end(), [](const Voxa3DUI* t) { return t->IsHighlighted(); });
    for (size_t i = 0; i < board.size(); ++i) {
        Voxa3DUI* tile = board[i];
        if (!tile->IsVisible()) {
            continue;
        }
        // Starts afresh for each candidate, dropping the partial group of the one before.
        found.assign(1, tile);
        for (Voxa3DUI* t : tray) {
            if (t->IsKind(tile->kind)) {
                found.push_back(t);
                if (found.size() == 3) {
                    return true;
                }
            }
        }
        // Earlier tiles can be left out: a visible one of this kind was already tried with at
        // least as many partners and fell short.
        for (size_t j = i + 1; j < board.size(); ++j) {
            Voxa3DUI* t = board[j];
            if (t->IsVisible() && t->IsKind(tile->kind)) {
                found.push_back(t);
                if (found.size() == 3) {
                    return true;
                }
            }
        }
    }
    // The last candidate may have left one or two tiles behind; a failed search must return none.
    found.clear();
    return false;
}

}  // namespace game
