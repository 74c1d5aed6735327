#pragma once

#include <typeindex>

#include "core/bus/IMsg.h"
#include "core/bus/IPoolable.h"
#include "core/bus/ObjectPool.h"

namespace core {

// What every message class shares: the id, the pool flag, its own pool type and
// a factory that takes an object from the pool. Derived classes clear their
// payload in Reset and call the base.
template <class Derived>
class PooledMsg : public IMsg, public PoolFlag {
public:
    MsgId Id() const override { return id_; }
    void SetId(MsgId id) { id_ = id; }
    std::type_index PoolType() const override { return typeid(Derived); }
    void Reset() override { id_ = MsgId{}; }

protected:
    static Derived* Take(MsgId id) {
        Derived* msg = ObjectPool::Instance().Get<Derived>();
        msg->id_ = id;
        return msg;
    }

private:
    MsgId id_{};
};

}  // namespace core
