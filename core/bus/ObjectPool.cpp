/*
 * Routes a released object back to the TypePool it came from and keeps the map of pools that
 * PoolOf and Find search.
 */
#include "core/bus/ObjectPool.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace core {

ObjectPool& ObjectPool::Instance() {
    static ObjectPool instance;
    return instance;
}

void ObjectPool::Release(IPoolable* obj) {
    if (obj == nullptr) {
        return;
    }
    // TypePool::Get records the home pool on the object, so the map is searched only when none is
    // recorded.
    TypePool* pool = obj->HomePool();
    if (pool == nullptr) {
        pool = Find(obj->PoolType());
    }
    if (pool == nullptr) {
        engine::Log::Warning("pools not have type list " + TypeName(obj->PoolType()));
        return;
    }
    pool->Release(obj);
}

TypePool* ObjectPool::Find(std::type_index type) {
    auto it = pools_.find(type);
    return it == pools_.end() ? nullptr : it->second.get();
}

void ObjectPool::ResetForTests() {
    pools_.clear();
    // PoolOf keeps raw pool pointers in function statics; the new generation makes it look them up
    // again instead of using freed pools.
    ++generation_;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Pools, "core::ObjectPool",
                                                 [] { ObjectPool::Instance().ResetForTests(); }};
}  // namespace

std::string ObjectPool::TypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // __cxa_demangle allocates with malloc, and free accepts the null it returns on failure.
    std::free(demangled);
    return name;
}

}  // namespace core
