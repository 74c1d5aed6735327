/*
 * Values for ray casts: with a unit direction, GetPoint's distance is in world units; a hit points
 * at its collider and transform without owning them.
 */
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class BoxCollider;
class Transform;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
