#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine::ui {

class GObject;

// Delayed and repeating calls on unscaled UI time, advanced by GRoot::Update.
// A handle cancels its call; 0 is never a handle.
class Timers {
public:
    using Handle = uint64_t;
    using Callback = std::function<void()>;

    // Calls cb once, after delay seconds.
    static Handle CallLater(float delay, Callback cb);
    // Calls cb every interval seconds, repeat times (0 repeats without end).
    static Handle Add(float interval, int repeat, Callback cb);
    // As above, and the call dies with owner (disposed or freed) without running.
    static Handle CallLater(float delay, Callback cb, const std::shared_ptr<GObject>& owner);
    static Handle Add(float interval, int repeat, Callback cb, const std::shared_ptr<GObject>& owner);

    // Safe for a handle that already ran out or was cancelled.
    static void Remove(Handle handle);
    static bool Exists(Handle handle);

    static void Update(float dt);
    static size_t Count();
    static void ResetForTests();
};

}  // namespace engine::ui
