#pragma once

#include <cstdint>
#include <limits>

#include "engine/scene/Ray.h"

namespace engine {

class Physics {
public:
    // The nearest box collider the ray hits in the active scene among enabled
    // colliders on active objects whose layer is in layerMask; on equal distances
    // the collider added first wins.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = 0xffffffffu);
};

}  // namespace engine
