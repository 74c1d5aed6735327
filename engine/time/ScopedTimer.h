#pragma once

#include <memory>

namespace engine {

// The shared state of one delayed or repeated call: the system that runs it and
// the handle to it both see it, so either may go first.
struct TimerState {
    bool cancelled = false;
    bool done = false;
    // The call dies with an object of its own (a UI object it was given): it may run
    // on after its handle is released.
    bool owned = false;
};

// The one handle to a delayed call, a repeated call or a per-frame routine of any
// of the game's timer systems (the scheduler, the UI's timers, the time manager).
// Move-only; dropping it, or giving it another call, cancels the call it holds, so
// a call kept in a member dies with its owner. An empty handle holds none.
class [[nodiscard]] ScopedTimer {
public:
    ScopedTimer() = default;
    explicit ScopedTimer(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
    ~ScopedTimer() { Cancel(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;
    ScopedTimer(ScopedTimer&& other) noexcept : state_(std::move(other.state_)) {}
    ScopedTimer& operator=(ScopedTimer&& other) noexcept {
        if (this != &other) {
            Cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }

    // The call will not run again; harmless on a finished or empty handle.
    void Cancel() {
        if (state_) {
            state_->cancelled = true;
        }
    }
    // Scheduled, not cancelled and not finished.
    bool Pending() const { return state_ && !state_->cancelled && !state_->done; }

    // Lets a call that dies with an owner object of its own run on without this
    // handle (fire and forget); the handle is empty afterwards. A call without such
    // an owner could outlive everything it touches: it is not let go, the handle
    // keeps it (and cancels it when dropped), an error is logged and the answer is false.
    bool Release();

private:
    std::shared_ptr<TimerState> state_;
};

}  // namespace engine
