#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/WeakRef.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace services {

// The scene object of one pooled effect: made once from a template of the
// "effects" table and kept through scene loads. When the template or the scene is
// missing there is no object, and every call does nothing.
class EffectInstance {
public:
    // Makes the object on first use (again if its scene went away). layer: the render layer.
    bool Ensure(std::string_view templateName, int layer);

    engine::GameObject* Object() const { return object_.Get(); }
    engine::ParticleSystem* Particles() const;

    void Place(const glm::vec3& localPosition, const glm::vec3& localScale) const;
    void SetActive(bool on) const;
    void Play() const;

private:
    engine::WeakRef<engine::GameObject> object_;
    engine::WeakRef<engine::ParticleSystem> particles_;
    std::string missing_;
};

}  // namespace services
