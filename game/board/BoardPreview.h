#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine {
class GameObject;
}

namespace game {

// A stand-in for the board: on the board root it shows the current level's shape
// as plain tile models, one per grid point with its kind's skin, so the game scene
// is not empty before the board exists. It takes no taps and plays nothing. The
// board (BoardRoot) replaces it: drop it from the game scene then.
class BoardPreview : public engine::Component {
public:
    // The local scale of a tile on the board.
    static constexpr float kTileSize = 1.05f;
    static constexpr const char* kTileName = "PreviewTile";

    void Awake() override;

    // The level shown (the saved level, 1 for a new player).
    int32_t Level() const { return level_; }
    size_t TileCount() const { return tiles_.size(); }
    engine::GameObject* Tile(size_t i) const { return i < tiles_.size() ? tiles_[i].Get() : nullptr; }

private:
    void Build();

    int32_t level_ = 0;
    std::vector<engine::WeakRef<engine::GameObject>> tiles_;
};

}  // namespace game
