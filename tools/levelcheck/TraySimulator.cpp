#include "TraySimulator.h"

#include <algorithm>
#include <map>
#include <random>

namespace levelcheck {
namespace {

// The neighbours the board tests: six faces, eight corners and the four edges in the x/z plane. The set
// is symmetric, so the tiles a removed tile was shielding are found with the same offsets.
constexpr int kOffsets[18][3] = {{0, 0, 1},   {0, 0, -1},   {0, 1, 0},  {0, -1, 0},  {1, 0, 0},  {-1, 0, 0},
                                 {1, 1, 1},   {1, 1, -1},   {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1},
                                 {-1, -1, 1}, {-1, -1, -1}, {1, 0, 1},  {1, 0, -1},  {-1, 0, 1}, {-1, 0, -1}};

// The tiles on a dense grid with a margin of one cell, so every neighbour lookup is an index.
struct Board {
    std::vector<game::PVec> tiles;
    std::vector<uint8_t> present;
    std::vector<uint8_t> exposed;
    std::vector<int> grid;  // tile index or -1
    int minX = 0, minY = 0, minZ = 0, sx = 1, sy = 1, sz = 1;

    explicit Board(const std::vector<game::PVec>& layout) : tiles(layout) {
        present.assign(tiles.size(), 1);
        exposed.assign(tiles.size(), 0);
        if (!tiles.empty()) {
            int maxX = tiles[0].x, maxY = tiles[0].y, maxZ = tiles[0].z;
            minX = maxX, minY = maxY, minZ = maxZ;
            for (const game::PVec& p : tiles) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
            }
            sx = maxX - minX + 3, sy = maxY - minY + 3, sz = maxZ - minZ + 3;
        }
        grid.assign(static_cast<size_t>(sx) * sy * sz, -1);
        for (size_t i = 0; i < tiles.size(); ++i) {
            grid[Cell(tiles[i].x, tiles[i].y, tiles[i].z)] = static_cast<int>(i);
        }
        for (size_t i = 0; i < tiles.size(); ++i) {
            exposed[i] = Enclosed(i) ? 0 : 1;
        }
    }

    size_t Cell(int x, int y, int z) const {
        return (static_cast<size_t>(x - minX + 1) * sy + static_cast<size_t>(y - minY + 1)) * sz +
               static_cast<size_t>(z - minZ + 1);
    }

    // The tile next to tile i in direction o, still on the board, or -1.
    int Neighbour(size_t i, const int (&o)[3]) const {
        const game::PVec& p = tiles[i];
        const int t = grid[Cell(p.x + o[0], p.y + o[1], p.z + o[2])];
        return t >= 0 && present[static_cast<size_t>(t)] ? t : -1;
    }

    bool Enclosed(size_t i) const {
        for (const auto& o : kOffsets) {
            if (Neighbour(i, o) < 0) {
                return false;
            }
        }
        return true;
    }

    // How many buried tiles taking tile i would bring to light.
    int Uncovers(size_t i) const {
        int n = 0;
        for (const auto& o : kOffsets) {
            const int t = Neighbour(i, o);
            if (t >= 0 && !exposed[static_cast<size_t>(t)]) {
                ++n;
            }
        }
        return n;
    }

    void Take(size_t i) {
        present[i] = 0;
        for (const auto& o : kOffsets) {
            const int t = Neighbour(i, o);
            if (t >= 0) {
                exposed[static_cast<size_t>(t)] = 1;
            }
        }
    }
};

}  // namespace

int TraySimulator::CountEnclosed(const std::vector<game::PVec>& layout) {
    Board board(layout);
    int n = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        n += board.exposed[i] ? 0 : 1;
    }
    return n;
}

TraySimulator::Result TraySimulator::Play(const std::vector<game::PVec>& layout, uint32_t seed) {
    Board board(layout);
    std::mt19937 rng(seed);
    Result result;
    std::map<int32_t, int> tray;
    int trayTotal = 0;
    size_t left = layout.size();
    // What taking each exposed tile would uncover, worked out once per pick.
    std::vector<int> uncovers(layout.size(), 0);
    while (left > 0) {
        std::map<int32_t, std::vector<size_t>> open;
        for (size_t i = 0; i < board.tiles.size(); ++i) {
            if (board.present[i] && board.exposed[i]) {
                open[board.tiles[i].value].push_back(i);
                uncovers[i] = board.Uncovers(i);
            }
        }
        // The tile of a kind that brings the most buried tiles to light; ties by board order or at random.
        auto bestOf = [&](const std::vector<size_t>& tiles) {
            size_t best = tiles[0];
            int bestScore = -1;
            for (size_t t : tiles) {
                int score = uncovers[t] * 4 + (seed != 0 ? static_cast<int>(rng() % 4) : 0);
                if (score > bestScore) {
                    bestScore = score;
                    best = t;
                }
            }
            return best;
        };
        long pick = -1;
        // 1. Finish a triple the tray has started, the fullest first.
        int bestCount = 0;
        for (const auto& [kind, count] : tray) {
            auto it = open.find(kind);
            if (count > 0 && it != open.end() && count + static_cast<int>(it->second.size()) >= 3 &&
                trayTotal + (3 - count) <= kTraySlots && count > bestCount) {
                bestCount = count;
                pick = static_cast<long>(bestOf(it->second));
            }
        }
        // 2. Start a triple that is all in sight, if the tray has room for it.
        if (pick < 0 && trayTotal + 3 <= kTraySlots) {
            int bestScore = -1;
            for (const auto& [kind, tiles] : open) {
                if (tiles.size() >= 3) {
                    size_t t = bestOf(tiles);
                    int score = uncovers[t] * 4 + (seed != 0 ? static_cast<int>(rng() % 3) : 0);
                    if (score > bestScore) {
                        bestScore = score;
                        pick = static_cast<long>(t);
                    }
                }
            }
        }
        // 3. No triple in reach: dig, preferring kinds the tray already holds and tiles that uncover most.
        if (pick < 0) {
            ++result.blindPicks;
            int bestScore = -1;
            for (const auto& [kind, tiles] : open) {
                auto inTray = tray.find(kind);
                int held = inTray == tray.end() ? 0 : inTray->second;
                if (trayTotal + 1 >= kTraySlots && held < 2) {
                    continue;  // the seventh tile without a triple loses
                }
                for (size_t t : tiles) {
                    int score = uncovers[t] * 3 + held * 5 + (seed != 0 ? static_cast<int>(rng() % 3) : 0);
                    if (score > bestScore) {
                        bestScore = score;
                        pick = static_cast<long>(t);
                    }
                }
            }
        }
        if (pick < 0) {
            return result;
        }
        const int32_t kind = board.tiles[static_cast<size_t>(pick)].value;
        board.Take(static_cast<size_t>(pick));
        --left;
        ++result.picks;
        ++trayTotal;
        result.fullestTray = std::max(result.fullestTray, trayTotal);
        if (++tray[kind] == 3) {
            tray.erase(kind);
            trayTotal -= 3;
        } else if (trayTotal >= kTraySlots) {
            return result;
        }
    }
    result.won = trayTotal == 0;
    return result;
}

}  // namespace levelcheck
