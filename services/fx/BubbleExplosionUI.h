#pragma once

#include <string_view>
#include <typeindex>

#include <glm/vec3.hpp>

#include "services/fx/EffectInstance.h"
#include "services/fx/PooledEffect.h"

namespace services {

// The burst on the UI, at a point in UI units with y pointing up, with the star
// sound; back in the pool after 2 s.
class BubbleExplosionUI : public PooledEffect {
public:
    static constexpr std::string_view kTemplate = "通用-消除UI";
    static constexpr std::string_view kSound = "3DTRX_星星收获";
    static constexpr float kLifeSeconds = 2.0f;

    static BubbleExplosionUI* Play(const glm::vec3& position, float scale);

    std::type_index PoolType() const override { return typeid(BubbleExplosionUI); }
    void Reset() override {}

    const EffectInstance& Effect() const { return effect_; }

private:
    EffectInstance effect_;
};

}  // namespace services
