#pragma once

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// The normalised linear blend of two rotations by t (0..1), along the shorter way.
inline glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
    glm::quat q = from * (1.0f - t) + end * t;
    const float len = glm::length(q);
    return len > 0.0f ? q / len : to;
}

}  // namespace game
