/*
 * Finds the single rotation and shift that carries one list of instances onto another. Find
 * derives a candidate from the first pair, checks that it is rigid and then tests it on the
 * remaining pairs.
 */
#include "engine/render/RigidMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {

glm::mat4 RigidMotion::World(const MeshInstance& inst) {
    glm::mat4 m(1.0f);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // glm indexes by column first, while rows holds three rows of four; the last row stays
            // 0, 0, 0, 1.
            m[c][r] = inst.rows[r * 4 + c];
        }
    }
    return m;
}

bool RigidMotion::Find(const std::vector<MeshInstance>& then, const std::vector<MeshInstance>& now,
                       glm::mat4& motion) {
    if (then.empty() || then.size() != now.size()) {
        return false;
    }
    glm::mat4 first = World(then[0]);
    // A flattened matrix has no inverse to derive the motion from.
    if (std::abs(glm::determinant(first)) < 1e-12f) {
        return false;
    }
    // From now = m * then follows m = now * inverse(then).
    glm::mat4 m = World(now[0]) * glm::inverse(first);
    // A rotation: orthonormal columns, no mirror.
    for (int c = 0; c < 3; ++c) {
        if (std::abs(glm::length(glm::vec3(m[c])) - 1.0f) > 1e-3f) {
            return false;
        }
    }
    if (std::abs(glm::dot(glm::vec3(m[0]), glm::vec3(m[1]))) > 1e-3f ||
        std::abs(glm::dot(glm::vec3(m[0]), glm::vec3(m[2]))) > 1e-3f ||
        std::abs(glm::dot(glm::vec3(m[1]), glm::vec3(m[2]))) > 1e-3f ||
        glm::determinant(glm::mat3(m)) < 0.0f) {
        return false;
    }
    for (size_t i = 1; i < now.size(); ++i) {
        glm::mat4 expected = m * World(then[i]);
        glm::mat4 actual = World(now[i]);
        for (int c = 0; c < 4; ++c) {
            glm::vec3 d = glm::vec3(expected[c]) - glm::vec3(actual[c]);
            // Float error grows with distance, so the shift's tolerance does too: 0.001 near the
            // origin, 0.05 at 50 units.
            float scale = c == 3 ? std::max(1.0f, glm::length(glm::vec3(actual[3]))) : 1.0f;
            if (std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}) > 1e-3f * scale) {
                return false;
            }
        }
    }
    motion = m;
    return true;
}

float RigidMotion::AngleDegrees(const glm::mat4& motion) {
    // A rotation's trace is 1 + 2 cos(angle), so a trace of 1 means 90 degrees. The clamp keeps
    // rounding from pushing acos out of its domain.
    float trace = motion[0][0] + motion[1][1] + motion[2][2];
    return glm::degrees(std::acos(std::clamp((trace - 1.0f) * 0.5f, -1.0f, 1.0f)));
}

}  // namespace engine::render
