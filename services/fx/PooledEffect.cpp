/*
 * Starts a UI timer that hands the object back to the shared pool.
 */
#include "services/fx/PooledEffect.h"

#include "core/bus/ObjectPool.h"
#include "engine/ui/Timers.h"

namespace services {

void PooledEffect::ReleaseAfter(float seconds) {
    release_ = engine::ui::Timers::CallLater(seconds, [this] { core::ObjectPool::Instance().Release(this); });
}

}  // namespace services
