#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "game/tile/TileMotion.h"

namespace game {

// A move along the axes, x first, then y, then z, 180 ms a leg, with a click at
// the end of each leg (the board's rearrangement moves tiles this way).
class TilePath : public TileMotion {
public:
    static constexpr float kLegMs = 180.0f;
    static constexpr const char* kLegSound = "3DTRX_刷新洗牌";

    using TileMotion::TileMotion;

    void Start(const glm::vec3& from, const glm::vec3& to);
    void Tick(float deltaMs) override;
    int Leg() const { return leg_; }

private:
    std::array<glm::vec3, 3> points_{};
    glm::vec3 legStart_{0.0f};
    float elapsedMs_ = 0.0f;
    int leg_ = 0;
};

}  // namespace game
