/*
 * Plays the left cannon from its own pool on the UI layer and hides it again in Reset.
 */
#include "services/fx/Victory_Left.h"

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"

namespace services {

Victory_Left* Victory_Left::Play(float x, float y, float scaleX, float scaleY) {
    auto* fx = core::ObjectPool::Instance().Get<Victory_Left>();
    if (fx->effect.Ensure(kTemplate, core::AppParam::UILayer)) {
        fx->effect.SetActive(true);
        fx->effect.Place({x, y, 0.0f}, {scaleX, scaleY, 1.0f});
        fx->effect.Play();
    }
    // Stands outside the check, so an object whose effect could not be set up is returned too.
    fx->ReleaseAfter(kLifeSeconds);
    return fx;
}

void Victory_Left::Reset() {
    effect.SetActive(false);
}

}  // namespace services
