/*
 * Plays the UI burst and its sound from a pooled object.
 */
#include "services/fx/BubbleExplosionUI.h"

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/bus/ObjectPool.h"

namespace services {

BubbleExplosionUI* BubbleExplosionUI::Play(const glm::vec3& position, float scale) {
    auto* fx = core::ObjectPool::Instance().Get<BubbleExplosionUI>();
    if (fx->effect_.Ensure(kTemplate, core::AppParam::UILayer)) {
        fx->effect_.Place(position, glm::vec3(scale));
        fx->effect_.Play();
    }
    // Neither the release nor the sound depends on the effect object: with the template missing,
    // the burst is only heard.
    fx->ReleaseAfter(kLifeSeconds);
    core::MsgSender::PlayClipSound(kSound);
    return fx;
}

}  // namespace services
