#pragma once

#include <array>

#include "services/fx/EffectInstance.h"

namespace engine::ui {
class GComponent;
}

namespace features {

// The twinkling stars over a reward window's coins: the effect "通用-金币上闪烁星星"
// twice, each centred on a placeholder graph of the window ("imgEffect1",
// "imgEffect2"). The effect objects are made once and kept; a window that goes hides them.
class CoinSparkles {
public:
    static constexpr const char* kTemplate = "通用-金币上闪烁星星";
    static constexpr float kScale = 1.0f;

    // Shows them over the window's graphs; a missing graph or template shows nothing there.
    void Show(engine::ui::GComponent& window);
    void Hide();

    bool Shown(size_t i) const;

private:
    std::array<services::EffectInstance, 2> effects_;
};

}  // namespace features
