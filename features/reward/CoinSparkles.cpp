/*
 * Places the star effects over a window's placeholder graphs, and hides them without destroying
 * them so that the next Show() can reuse them.
 */
#include "features/reward/CoinSparkles.h"

#include <string>

#include "core/app/AppParam.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"

namespace features {

void CoinSparkles::Show(engine::ui::GComponent& window) {
    for (size_t i = 0; i < effects_.size(); ++i) {
        auto graph = window.GetChildAs<engine::ui::GGraph>("imgEffect" + std::to_string(i + 1));
        // The graph is tested first, so no effect is made for a placeholder the window lacks.
        if (graph == nullptr || !effects_[i].Ensure(kTemplate, core::AppParam::UILayer)) {
            continue;
        }
        // The effects live in UI units with y pointing up.
        const glm::vec2 centre = graph->LocalToGlobal(graph->Size() * 0.5f);
        // A graph centred at (300, 200) puts its effect at (300, -200, 0).
        effects_[i].Place({centre.x, -centre.y, 0.0f}, glm::vec3(kScale));
        effects_[i].SetActive(true);
        effects_[i].Play();
        graph->SetHosted(effects_[i].Object());
    }
}

void CoinSparkles::Hide() {
    for (const services::EffectInstance& effect : effects_) {
        effect.SetActive(false);
    }
}

bool CoinSparkles::Shown(size_t i) const {
    // An index past the end, or an effect not yet made, counts as not shown.
    const engine::GameObject* obj = i < effects_.size() ? effects_[i].Object() : nullptr;
    return obj != nullptr && obj->ActiveSelf();
}

}  // namespace features
