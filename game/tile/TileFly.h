#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/tile/TileMotion.h"

namespace game {

// The flight into a tray slot (or from one slot to another): an accelerating
// move of the world position, scaling down to the tray's tile size and turning to
// the slot marker's orientation. Progress 8 is the whole way.
class TileFly : public TileMotion {
public:
    static constexpr float kDistance = 8.0f;

    using TileMotion::TileMotion;

    // Starts from the tile's present world placement.
    void Start(const glm::vec3& target, float speed, int32_t slot, float accel, bool markFlying);
    void Tick(float deltaMs) override;
    // The tile is on its way into the tray (set by a start with markFlying).
    bool Moving() const { return moving_; }
    void ClearMoving() { moving_ = false; }
    const glm::vec3& Target() const { return target_; }

private:
    glm::quat TargetRotation() const;

    glm::vec3 target_{0.0f};
    glm::vec3 startPosition_{0.0f};
    glm::vec3 startScale_{1.0f};
    glm::vec3 targetScale_{1.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float speed_ = 0.0f;
    float accel_ = 0.0f;
    float progress_ = 0.0f;
    int32_t slot_ = 0;
    bool moving_ = false;
};

}  // namespace game
