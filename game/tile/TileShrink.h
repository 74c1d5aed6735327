#pragma once

#include <glm/vec3.hpp>

#include "game/tile/TileMotion.h"

namespace game {

// An eliminated tile bursts and shrinks to nothing. The shrink speeds up as it
// goes; the motion ends when the tile is gone and its timer has run out.
class TileShrink : public TileMotion {
public:
    static constexpr float kReachPerMs = 0.0055f;
    static constexpr float kGoneBelow = 0.05f;
    static constexpr float kBurstScale = 0.7f;

    using TileMotion::TileMotion;

    void Start(float durationMs);
    void Tick(float deltaMs) override;
    bool Shrunk() const { return shrunk_; }

private:
    glm::vec3 startScale_{1.0f};
    float timerMs_ = 0.0f;
    float reach_ = 0.0f;
    bool shrunk_ = false;
};

}  // namespace game
