#include "services/fx/BubbleExplosionUI.h"

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"

namespace services {

BubbleExplosionUI* BubbleExplosionUI::Play(const glm::vec3& position, float scale) {
    auto* fx = core::ObjectPool::Instance().Get<BubbleExplosionUI>();
    if (fx->effect.Ensure(kTemplate, core::AppParam::UILayer)) {
        fx->effect.Place(position, glm::vec3(scale));
        fx->effect.Play();
    }
    fx->ReleaseAfter(kLifeSeconds);
    core::MsgSender::PlayClipSound(kSound);
    return fx;
}

}  // namespace services
