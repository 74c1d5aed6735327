#pragma once

#include <glm/vec3.hpp>

#include "game/tile/TileMotion.h"

namespace game {

// One step of the board's shift: the tile slides straight to its new home in 100 ms.
class TileSlide : public TileMotion {
public:
    static constexpr float kDurationMs = 100.0f;

    using TileMotion::TileMotion;

    void Start(const glm::vec3& from, const glm::vec3& to);
    void Tick(float deltaMs) override;

private:
    glm::vec3 start_{0.0f};
    glm::vec3 target_{0.0f};
    float elapsedMs_ = 0.0f;
};

}  // namespace game
