#pragma once

#include "core/bus/IPoolable.h"
#include "engine/time/ScopedTimer.h"

namespace services {

// What the pooled effects share: a delayed return to the pool on the UI's clock
// that dies with the object itself (a test's pool reset frees it).
class PooledEffect : public core::PoolFlag {
public:
    // Returns this object to its pool after seconds; counted from now, not from a
    // later play. A later call replaces the wait of an earlier one.
    void ReleaseAfter(float seconds);

private:
    engine::ScopedTimer release_;
};

}  // namespace services
