#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/bus/IPoolable.h"
#include "core/bus/RingQueue.h"

namespace core {

// The pool of one type. It owns every object it created; an object handed out by
// Get is borrowed until it is released.
class TypePool {
public:
    static constexpr int32_t kCapacity = 30000;
    using Factory = std::function<std::unique_ptr<IPoolable>()>;

    explicit TypePool(Factory factory, int32_t capacity = kCapacity);

    IPoolable* Get();
    void Release(IPoolable* obj);

    int32_t CreatedCount = 0;
    int32_t Capacity() const { return capacity_; }
    size_t IdleCount() const { return idle_.size(); }

private:
    void Free(IPoolable* obj);

    const int32_t capacity_;
    Factory factory_;
    RingQueue<IPoolable*> idle_;
    std::vector<std::unique_ptr<IPoolable>> owned_;
};

}  // namespace core
