#pragma once

#include <string_view>
#include <typeindex>

#include "services/fx/EffectInstance.h"
#include "services/fx/PooledEffect.h"

namespace services {

// The confetti cannon of a won level on the screen's left edge, in UI units with y
// pointing up; back in the pool (and hidden) after 30 s.
class Victory_Left : public PooledEffect {
public:
    static constexpr std::string_view kTemplate = "通用-喷彩带-左";
    static constexpr float kLifeSeconds = 30.0f;

    static Victory_Left* Play(float x, float y, float scaleX, float scaleY);

    std::type_index PoolType() const override { return typeid(Victory_Left); }
    void Reset() override;

    const EffectInstance& Effect() const { return effect; }

private:
    EffectInstance effect;
};

}  // namespace services
