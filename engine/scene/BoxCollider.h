#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ray.h"

namespace engine {

// A box in the object's own space (so it turns and scales with the object) that
// the pointer's ray can hit.
class BoxCollider : public Component {
public:
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& s) { size_ = s; }

    // The entry point of the ray into the box within maxDistance; a ray that
    // starts inside the box does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
