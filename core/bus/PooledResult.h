#pragma once

#include <typeindex>

#include "core/bus/IMsgResult.h"
#include "core/bus/IPoolable.h"
#include "core/bus/ObjectPool.h"

namespace core {

// What every result class shares: the pool flag, its own pool type and taking an
// object from the pool.
template <class Derived>
class PooledResult : public IMsgResult, public PoolFlag {
public:
    std::type_index PoolType() const override { return typeid(Derived); }

protected:
    static Derived* Take() { return ObjectPool::Instance().Get<Derived>(); }
};

}  // namespace core
