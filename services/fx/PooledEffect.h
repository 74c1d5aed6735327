#pragma once

#include <memory>

#include "core/bus/IPoolable.h"

namespace services {

// What the pooled effects share: a delayed return to the pool on the UI's clock
// that does nothing once the object itself is gone (a test's pool reset).
class PooledEffect : public core::PoolFlag {
public:
    // Returns this object to its pool after seconds; counted from now, not from a later play.
    void ReleaseAfter(float seconds);

private:
    std::shared_ptr<const char> life = std::make_shared<const char>('\0');
};

}  // namespace services
