#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/layout/PVec.h"

namespace game {

// Loads a level's layout into GameState: the positions from the layout file "cfg/layout/<ShapeId>",
// the bounding box the board is centred by, and the tile kinds, either from the file or handed out in
// threes from the shape's item sets. A failed step logs a line, keeps the reason in Error() and leaves
// GameState::layout empty.
class LayoutLoader {
public:
    // Tiles on levels with the daily collection task: how many triples of the icon kind to plant.
    static constexpr int32_t kCollectSmall = 30;
    static constexpr int32_t kCollectLarge = 120;

    // SelectLevel(n), then LoadShape().
    bool Load(int32_t n);
    bool LoadShape();
    // Bounding box, centre and board root offsets of GameState::layout.
    void ComputeBounds();
    // Picks the kinds of every "set:count" part of the shape's item sets into the pool.
    bool BuildPool();
    // Hands the pool's kinds to the positions in file order, three of each at a time.
    void DistributeKinds();
    // Plants triples of the collection task's icon kind, replacing whole triples of other kinds.
    void PlaceCollectIcons();

    const std::vector<int32_t>& Pool() const { return pool; }
    const std::vector<int32_t>& Sequence() const { return sequence; }
    // What went wrong in the last load (a failed load, or an item set a layout with its own kinds did not
    // need); empty when nothing did.
    const std::string& Error() const { return error; }

    // Parses layout text (the marker-word wrapping already removed): one entry per line-feed-separated
    // part, three or four integers separated by commas. False with the reason when malformed.
    static bool ParseLayout(std::string_view text, std::vector<PVec>& out, std::string& why);

private:
    bool Fail(std::string why);

    std::vector<int32_t> pool;
    std::vector<int32_t> sequence;
    std::string error;
};

}  // namespace game
