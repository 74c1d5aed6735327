/*
 * Lends objects out and takes them back: Get reuses the idle object that has waited longest and
 * calls the factory only when none waits. The owning pointers stay in owned_ while an object is
 * lent, so idle_ can hold plain pointers.
 */
#include "core/bus/TypePool.h"

#include <algorithm>

namespace core {

TypePool::TypePool(Factory factory, int32_t capacity) : capacity_(capacity), factory_(std::move(factory)) {}

IPoolable* TypePool::Get() {
    IPoolable* obj = nullptr;
    if (idle_.empty()) {
        ++CreatedCount;
        owned_.push_back(factory_());
        obj = owned_.back().get();
    } else {
        obj = idle_.pop_front();
    }
    obj->SetInPool(false);
    obj->SetHomePool(this);
    return obj;
}

void TypePool::Release(IPoolable* obj) {
    obj->Reset();
    if (obj->InPool()) {
        return;  // a second release only resets the object again
    }
    // The capacity limits idle objects, not created ones; an object released beyond it is
    // destroyed here.
    if (idle_.size() >= static_cast<size_t>(capacity_)) {
        obj->Discard();
        Free(obj);
        return;
    }
    obj->SetInPool(true);
    idle_.push_back(obj);
}

void TypePool::Free(IPoolable* obj) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [obj](const auto& p) { return p.get() == obj; });
    if (it != owned_.end()) {
        owned_.erase(it);
    }
}

}  // namespace core
