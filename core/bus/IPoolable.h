#pragma once

#include <typeindex>

namespace core {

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
};

// The InPool flag that every pooled class carries.
class PoolFlag : public IPoolable {
public:
    bool InPool() const override { return inPool_; }
    void SetInPool(bool inPool) override { inPool_ = inPool; }
    void Discard() override {}

private:
    bool inPool_ = false;
};

}  // namespace core
