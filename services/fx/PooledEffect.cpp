#include "services/fx/PooledEffect.h"

#include "core/bus/ObjectPool.h"
#include "engine/ui/Timers.h"

namespace services {

void PooledEffect::ReleaseAfter(float seconds) {
    std::weak_ptr<const char> alive = life;
    engine::ui::Timers::CallLater(seconds, [this, alive] {
        if (!alive.expired()) {
            core::ObjectPool::Instance().Release(this);
        }
    });
}

}  // namespace services
