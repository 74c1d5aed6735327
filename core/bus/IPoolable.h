#pragma once

#include <typeindex>

namespace core {

class TypePool;

// An object that lives in the ObjectPool between uses.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The key of the pool this object returns to; every class answers its own type.
    virtual std::type_index PoolType() const = 0;
    // Clears the payload; called on every release.
    virtual void Reset() = 0;
    // Called when a full pool does not keep the object; the pool frees it afterwards.
    virtual void Discard() = 0;
    virtual bool InPool() const = 0;
    virtual void SetInPool(bool inPool) = 0;
    // The pool that made the object (set by TypePool::Get), so that a release
    // finds it without looking the type up; null for an object made elsewhere.
    virtual TypePool* HomePool() const { return nullptr; }
    virtual void SetHomePool(TypePool* /*pool*/) {}
};

// The InPool flag that every pooled class carries.
class PoolFlag : public IPoolable {
public:
    bool InPool() const override { return inPool_; }
    void SetInPool(bool inPool) override { inPool_ = inPool; }
    void Discard() override {}
    TypePool* HomePool() const override { return home_; }
    void SetHomePool(TypePool* pool) override { home_ = pool; }

private:
    bool inPool_ = false;
    TypePool* home_ = nullptr;
};

}  // namespace core
