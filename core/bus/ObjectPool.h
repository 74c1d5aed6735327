#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "core/bus/IPoolable.h"
#include "core/bus/TypePool.h"

namespace core {

// The process-wide pool of messages, results, tiles and effect objects, one
// TypePool per type, created on first use.
class ObjectPool {
public:
    static ObjectPool& Instance();

    template <class T>
    T* Get() {
        TypePool& pool = PoolOf<T>();
        return static_cast<T*>(pool.Get());
    }

    // Does nothing for nullptr; an object of a type that has no pool is logged and dropped.
    void Release(IPoolable* obj);

    // Looked up by type once per pool: each type remembers its pool until the
    // pools are reset, so a get hashes no type name.
    template <class T>
    TypePool& PoolOf() {
        static const ObjectPool* owner = nullptr;
        static uint64_t generation = 0;
        static TypePool* cached = nullptr;
        if (owner == this && generation == generation_ && cached != nullptr) {
            return *cached;
        }
        TypePool* pool = Find(std::type_index(typeid(T)));
        if (pool == nullptr) {
            auto made =
                std::make_unique<TypePool>([] { return std::unique_ptr<IPoolable>(std::make_unique<T>()); });
            pool = made.get();
            pools_.emplace(std::type_index(typeid(T)), std::move(made));
        }
        owner = this;
        generation = generation_;
        cached = pool;
        return *pool;
    }

    // The pool of a type, or nullptr when nothing of that type was ever taken.
    TypePool* Find(std::type_index type);

    // Frees every pool: a test starts clean. Objects handed out before become invalid.
    void ResetForTests();

    static std::string TypeName(std::type_index type);

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypePool>> pools_;
    uint64_t generation_ = 0;  // counts resets
};

}  // namespace core
