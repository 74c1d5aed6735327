#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/tile/TileMotion.h"

namespace game {

// The drop-in at level start: the tile waits hidden for its delay, then falls the
// last six units onto its home in 100 ms. Time is counted in whole milliseconds.
class TileDrop : public TileMotion {
public:
    static constexpr float kHeight = 6.0f;
    static constexpr int32_t kDurationMs = 100;
    static constexpr const char* kLandSound = "3DTRX_刷新洗牌";

    using TileMotion::TileMotion;

    void Start(int32_t delayMs, bool withSound);
    void Tick(float deltaMs) override;

private:
    glm::vec3 start_{0.0f};
    glm::vec3 target_{0.0f};
    int32_t waitMs_ = 0;
    int32_t elapsedMs_ = 0;
    bool withSound_ = false;
};

}  // namespace game
