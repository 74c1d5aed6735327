#pragma once

#include <string_view>
#include <typeindex>

#include <glm/vec3.hpp>

#include "services/fx/EffectInstance.h"
#include "services/fx/PooledEffect.h"

namespace services {

// The burst where tiles vanish, at a point of the 3D scene; back in the pool after 2 s.
class BubbleExplosion : public PooledEffect {
public:
    static constexpr std::string_view kTemplate = "通用-消除3D";
    static constexpr float kLifeSeconds = 2.0f;

    // Returns the effect that plays (pooled: valid until it is released).
    static BubbleExplosion* Play(const glm::vec3& position, float scale);

    std::type_index PoolType() const override { return typeid(BubbleExplosion); }
    // The object stays where it played.
    void Reset() override {}

    const EffectInstance& Effect() const { return effect_; }

private:
    EffectInstance effect_;
};

}  // namespace services
