/*
 * Tests a world-space ray against a box by moving the ray into the box's space and cutting it with
 * the three pairs of faces. The hit is written just on success.
 */
#include "engine/scene/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In the box's space the ray keeps its parameter: t there is the world distance
    // along the unit world direction.
    glm::mat4 toLocal = GetTransform().WorldToLocalMatrix();
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    glm::vec3 lo = center_ - glm::abs(size_) * 0.5f;
    glm::vec3 hi = center_ + glm::abs(size_) * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) {
                return false;
            }
            // A ray parallel to this pair of faces and between them is not limited by it; dividing
            // by d[i] would be meaningless.
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is inside the box from the last entry to the first exit. From z = -5 along +z, a
        // unit box gives 4.5 and 5.5.
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return false;
        }
    }
    if (tNear < 0.0f || tNear > maxDistance) {
        return false;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.transform = &GetTransform();
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    return true;
}

}  // namespace engine
