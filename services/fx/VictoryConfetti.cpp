/*
 * Takes a cannon from its side's pool, places and starts its effect on the UI layer and books its
 * return, when Reset hides it again.
 */
#include "services/fx/VictoryConfetti.h"

#include "core/app/AppParam.h"
#include "core/bus/ObjectPool.h"

namespace services {

template <ConfettiSide Side>
VictoryConfetti<Side>* VictoryConfetti<Side>::Play(float x, float y, float scaleX, float scaleY) {
    auto* fx = core::ObjectPool::Instance().Get<VictoryConfetti>();
    if (fx->effect_.Ensure(kTemplate, core::AppParam::UILayer)) {
        fx->effect_.SetActive(true);
        fx->effect_.Place({x, y, 0.0f}, {scaleX, scaleY, 1.0f});
        fx->effect_.Play();
    }
    // Runs even when Ensure fails, so an object without an effect still goes back to the pool.
    fx->ReleaseAfter(kLifeSeconds);
    return fx;
}

template <ConfettiSide Side>
void VictoryConfetti<Side>::Reset() {
    effect_.SetActive(false);
}

// The member bodies are only in this file, so both sides the header declares extern must be
// instantiated here.
template class VictoryConfetti<ConfettiSide::Left>;
template class VictoryConfetti<ConfettiSide::Right>;

}  // namespace services
