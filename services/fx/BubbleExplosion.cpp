/*
 * Takes a burst from the pool, places and plays it, and books its return.
 */
#include "services/fx/BubbleExplosion.h"

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"

namespace services {

BubbleExplosion* BubbleExplosion::Play(const glm::vec3& position, float scale) {
    auto* fx = core::ObjectPool::Instance().Get<BubbleExplosion>();
    if (fx->effect_.Ensure(kTemplate, core::AppParam::DefaultLayer)) {
        fx->effect_.Place(position, glm::vec3(scale));
        fx->effect_.Play();
    }
    // Outside the check, so the object returns even when there is no picture.
    fx->ReleaseAfter(kLifeSeconds);
    return fx;
}

}  // namespace services
