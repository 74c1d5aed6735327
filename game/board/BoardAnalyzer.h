#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/layout/PVec.h"

namespace game {

class BoardRoot;
class Voxa3DUI;

// The board's questions about its tiles: which are buried, and which three tiles
// of one kind can still be brought together (tiles already in the tray count,
// buried tiles do not).
//
// A tile is buried when all 18 of these neighbours hold a board tile: the six
// faces, the eight corners and the four edges (x +/- 1, y, z +/- 1); the eight
// other edges do not count. The answers come from the board's occupancy index;
// the plain scans of the tile list below give the same answers and stay as the
// measure the index is checked against.
class BoardAnalyzer {
public:
    static constexpr size_t kNeighbourCount = 18;
    static const std::array<glm::ivec3, kNeighbourCount>& NeighbourOffsets();
    // A point on the outermost plane of the 32-bit grid (a broken layout): it has
    // no neighbours beyond, so it is never buried and never moves.
    static bool AtGridEdge(const PVec& pos);

    explicit BoardAnalyzer(BoardRoot& board) : board_(board) {}

    // Every board tile shown unless it is buried.
    void UpdateVisibility();
    bool IsEnclosed(const PVec& pos) const;
    // A reachable triple: the first visible board tile (in board order) with the
    // tray tiles of its kind (tray order) and the later visible board tiles of its
    // kind, three in all. noneHighlighted: no board or tray tile is highlighted.
    bool FindTriple(bool& noneHighlighted);
    void HighlightFound(bool flag);
    // The last triple found (empty when none was).
    const std::vector<Voxa3DUI*>& Found() const { return found_; }
    // Drops the last triple (its tiles are going back to the pool).
    void Forget() { found_.clear(); }

    // The same rules by scanning the lists: 18 scans of the board per tile, and a
    // search of the later tiles for every tile.
    static bool ScanIsEnclosed(const std::vector<Voxa3DUI*>& board, const PVec& pos);
    static void ScanVisibility(const std::vector<Voxa3DUI*>& board, std::vector<bool>& visible);
    static bool ScanFindTriple(const std::vector<Voxa3DUI*>& board, const std::vector<Voxa3DUI*>& tray,
                               std::vector<Voxa3DUI*>& found, bool& noneHighlighted);

private:
    const std::vector<Voxa3DUI*>& TrayTiles() const;
    int32_t& CountOf(int32_t kind);

    BoardRoot& board_;
    std::vector<Voxa3DUI*> found_;
    // Reachable tiles per kind (kind + 1 indexes it), and the kinds touched in the last search.
    std::vector<int32_t> kindCounts_;
    std::vector<int32_t> touchedKinds_;
};

}  // namespace game
