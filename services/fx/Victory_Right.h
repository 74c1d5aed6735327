#pragma once

#include <string_view>
#include <typeindex>

#include "services/fx/EffectInstance.h"
#include "services/fx/PooledEffect.h"

namespace services {

// The confetti cannon of a won level on the screen's right edge, in UI units with y
// pointing up; back in the pool (and hidden) after 30 s.
class Victory_Right : public PooledEffect {
public:
    static constexpr std::string_view kTemplate = "通用-喷彩带-右";
    static constexpr float kLifeSeconds = 30.0f;

    static Victory_Right* Play(float x, float y, float scaleX, float scaleY);

    std::type_index PoolType() const override { return typeid(Victory_Right); }
    void Reset() override;

    const EffectInstance& Effect() const { return effect; }

private:
    EffectInstance effect;
};

}  // namespace services
