#pragma once

#include "game/tile/TileMotion.h"

namespace game {

// A tile in the tray turns slowly about its own forward axis, in step with the
// slot markers.
class TileSpin : public TileMotion {
public:
    // Degrees per millisecond, the slot markers' speed.
    static constexpr float kDegreesPerMs = 0.03f;

    using TileMotion::TileMotion;

    void Start() { done_ = false; }
    void Tick(float deltaMs) override;
};

}  // namespace game
