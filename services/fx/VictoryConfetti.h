#pragma once

#include <string_view>
#include <typeindex>

#include "services/fx/EffectInstance.h"
#include "services/fx/PooledEffect.h"

namespace services {

enum class ConfettiSide { Left, Right };

// A confetti cannon of a won level on one edge of the screen, in UI units with y
// pointing up; back in the pool (and hidden) after 30 s. The two cannons differ
// only in their template; each side is its own type, so it has its own pool and an
// object made from one side's template never plays for the other.
template <ConfettiSide Side>
class VictoryConfetti : public PooledEffect {
public:
    static constexpr std::string_view kTemplate =
        Side == ConfettiSide::Left ? "通用-喷彩带-左" : "通用-喷彩带-右";
    static constexpr float kLifeSeconds = 30.0f;

    static VictoryConfetti* Play(float x, float y, float scaleX, float scaleY);

    std::type_index PoolType() const override { return typeid(VictoryConfetti); }
    void Reset() override;

    const EffectInstance& Effect() const { return effect_; }

private:
    EffectInstance effect_;
};

extern template class VictoryConfetti<ConfettiSide::Left>;
extern template class VictoryConfetti<ConfettiSide::Right>;

// The names the win window fires them by.
using Victory_Left = VictoryConfetti<ConfettiSide::Left>;
using Victory_Right = VictoryConfetti<ConfettiSide::Right>;

}  // namespace services
