#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/time/ScopedTimer.h"

namespace engine::ui {

class GObject;

// Delayed and repeating calls on unscaled UI time, advanced by GRoot::Update.
// Every call comes with its handle: it runs while the handle is kept, and dropping
// the handle cancels it. A call given an owner object also dies with that object
// (disposed or freed) without running; only such a call may be let go with
// ScopedTimer::Release and run on its own.
class Timers {
public:
    using Callback = std::function<void()>;

    // Calls cb once, after delay seconds.
    static ScopedTimer CallLater(float delay, Callback cb);
    // Calls cb every interval seconds, repeat times (0 repeats without end).
    static ScopedTimer Add(float interval, int repeat, Callback cb);
    // As above, and the call dies with owner.
    static ScopedTimer CallLater(float delay, Callback cb, const std::shared_ptr<GObject>& owner);
    static ScopedTimer Add(float interval, int repeat, Callback cb, const std::shared_ptr<GObject>& owner);

    static void Update(float dt);
    // Calls that are neither finished nor cancelled.
    static size_t Count();
    static void ResetForTests();
};

}  // namespace engine::ui
