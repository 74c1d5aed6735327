#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BoardPlayer.h"
#include "game/layout/LayoutLoader.h"

namespace levelcheck {

// Loads every "Level" and "RandomLevel" row through the game's own GameState and LayoutLoader and
// checks that it can be played: the layout parses, shapes and item sets resolve, every kind has both
// textures and comes in threes, the shape stays on the game camera's screen however it is turned
// (ViewFit), and a simple player clears it without tools on the game's own board and tray
// (BoardPlayer), in the shift mode of each level that plays it.
class LevelChecker {
public:
    struct ShapeStats {
        int32_t shapeId = 0;
        int tiles = 0;
        int kinds = 0;
        int hidden = 0;
        int blindPicks = 0;
        int grade = 0;
        // How far the shape reaches from the board root, and the share of the screen's width it may take.
        float radius = 0.0f;
        float width = 0.0f;
        std::vector<std::string> problems;
    };

    struct Summary {
        int levels = 0;
        int randomLevels = 0;
        int shapes = 0;
        int broken = 0;
        std::map<int, int> grades;
    };

    explicit LevelChecker(std::ostream& out) : out_(out) {}

    // Prints one line per level and a summary line; the summary counts the broken levels.
    Summary CheckAll();

    // Difficulty 1 (easy) to 5 from the tile count, the kinds, the buried tiles and the blind picks.
    static int Grade(int tiles, int kinds, int hidden, int blindPicks);

private:
    // The checks of a shape's layout alone, once per shape.
    ShapeStats CheckLayout(int32_t shapeId);
    // The layout's checks and its play as each of levels (their shift modes).
    ShapeStats CheckShape(int32_t shapeId, const std::vector<int32_t>& levels);
    // The best of the simple player's tries on the shape as level (once per shape and shift mode).
    BoardPlayer::Result PlayShape(int32_t shapeId, int32_t level);
    static void CheckView(const std::vector<game::PVec>& layout, ShapeStats& stats);
    void CheckKinds(const std::string& itemSets, const std::vector<game::PVec>& layout, ShapeStats& stats);
    static std::vector<int32_t> Alternatives(const std::string& shapeIds, std::vector<std::string>& problems);
    void PrintLevel(const char* what, int32_t id, const std::string& shapeIds, int32_t timeSeconds,
                    const std::vector<ShapeStats>& shapes, const std::vector<std::string>& problems,
                    Summary& summary);

    std::ostream& out_;
    game::LayoutLoader loader_;
    std::map<int32_t, ShapeStats> checked_;
    std::map<int32_t, std::vector<game::PVec>> layouts_;
    std::map<std::pair<int32_t, int32_t>, BoardPlayer::Result> played_;
    std::unique_ptr<BoardPlayer> player_;
};

}  // namespace levelcheck
