#pragma once

#include <memory>

namespace engine {

// A pointer that knows whether its target still exists. Scene objects and
// components hand out a life token; a delayed call or tween that may outlive its
// target keeps a WeakRef and checks it before acting.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target, std::weak_ptr<const void> token) : target_(target), token_(std::move(token)) {}

    // nullptr once the target is gone.
    T* Get() const { return token_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
