#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/records/Voxa3Shape.h"
#include "game/layout/LayoutBounds.h"
#include "game/layout/PVec.h"

namespace game {

// Builds a level's layout: the positions from the layout file "cfg/layout/<ShapeId>", the bounding
// box the board is centred by, and the tile kinds, either from the file or handed out in threes from
// the shape's item sets. Only Load writes into GameState; the other steps hand back what they made.
// A failed step logs a line and keeps the reason in Error().
class LayoutLoader {
public:
    // Tiles on levels with the daily collection task: how many triples of the icon kind to plant.
    static constexpr int32_t kCollectSmall = 30;
    static constexpr int32_t kCollectLarge = 120;
    // Layout coordinates lie within ±kMaxCoordinate (a layout unit is one tile); a file with one outside is
    // refused.
    static constexpr int32_t kMaxCoordinate = 100000;

    // Starts level n: GameState::SelectLevel(n), then the shape's layout and bounds become the level in
    // play's. A failed load leaves the level in play without a layout, never with the previous one.
    bool Load(int32_t n);
    // The shape's positions with their kinds, in file order; nothing when the file is missing or
    // malformed, or the shape has no kinds to hand out. A layout whose first entry has no kind gets its
    // kinds in threes, so the number of its entries must be a multiple of 3.
    std::optional<std::vector<PVec>> LoadShape(const core::Voxa3Shape& shape);
    // Bounding box centre and board root offsets of a layout.
    static LayoutBounds ComputeBounds(const std::vector<PVec>& layout);
    // Picks the kinds of every "set:count" part of the shape's item sets into the pool.
    bool BuildPool(const core::Voxa3Shape& shape);
    // Hands the pool's kinds to the positions in file order, three of each at a time.
    void DistributeKinds(std::vector<PVec>& layout);
    // Plants triples of the collection task's icon kind, replacing whole triples of other kinds.
    void PlaceCollectIcons(std::vector<PVec>& layout);

    const std::vector<int32_t>& Pool() const { return pool_; }
    const std::vector<int32_t>& Sequence() const { return sequence_; }
    // What went wrong in the last load (a failed load, or an item set a layout with its own kinds did not
    // need); empty when nothing did.
    const std::string& Error() const { return error_; }

    // Parses layout text (the marker-word wrapping already removed): one entry per line-feed-separated
    // part, three or four integers separated by commas (blank lines at the end are ignored, coordinates lie
    // within ±kMaxCoordinate). False with the reason when malformed.
    static bool ParseLayout(std::string_view text, std::vector<PVec>& out, std::string& why);

private:
    bool Fail(std::string why);

    std::vector<int32_t> pool_;
    std::vector<int32_t> sequence_;
    std::string error_;
};

}  // namespace game
