/*
 * Holds a light's settings as plain values; the setters store what they are given without clamping
 * it. Direction is not stored but read from the transform, so turning the object turns the light.
 * The defaults give a white directional light of intensity 1 without shadows.
 */
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light; a directional light shines along its object's +z.
class Light : public Component {
public:
    LightType Type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    float Range() const { return range_; }
    void SetRange(float r) { range_ = r; }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    // Hard and Soft both count as on; shadowStrength_ is not consulted, so a strength of 0 still
    // answers true.
    bool ShadowsOn() const { return shadows_ != LightShadows::None; }
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    glm::vec3 Direction() const;

private:
    LightType type_ = LightType::Directional;
    glm::vec4 color_{1.0f};
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
};

}  // namespace engine
