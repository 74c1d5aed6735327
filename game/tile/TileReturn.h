#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/tile/TileMotion.h"

namespace game {

// The way back from the tray to the tile's anchor on the board, in 500 ms,
// growing back to the board's tile size; it lands once within 0.1 of the anchor.
class TileReturn : public TileMotion {
public:
    static constexpr float kProgressPerMs = 0.002f;
    static constexpr float kLandWithin = 0.1f;

    using TileMotion::TileMotion;

    void Start();
    void Tick(float deltaMs) override;

private:
    glm::vec3 startPosition_{0.0f};
    glm::vec3 startScale_{1.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float progress_ = 0.0f;
};

}  // namespace game
