/*
 * Direction follows the object's transform, whatever the light's type.
 */
#include "engine/scene/Light.h"

#include "engine/scene/GameObject.h"

namespace engine {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

}  // namespace engine
