#pragma once

#include <memory>

namespace engine {

// The shared state of one scheduled call: the scheduler and every handle to it see it.
struct TimerState {
    bool cancelled = false;
    bool done = false;
};

// A cancel token for a delayed call or routine. Copies refer to the same call;
// an empty handle refers to none.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}

    // The call will not run again; harmless on a finished or empty handle.
    void Cancel() {
        if (state_) {
            state_->cancelled = true;
        }
    }
    // Scheduled, not cancelled and not finished.
    bool Pending() const { return state_ && !state_->cancelled && !state_->done; }

private:
    std::shared_ptr<TimerState> state_;
};

// Owns a handle and cancels its call when it goes away or is given another: a
// component keeps its pending calls in these so they die with it.
class ScopedTimer {
public:
    ScopedTimer() = default;
    ScopedTimer(TimerHandle handle) : handle_(std::move(handle)) {}  // NOLINT: implicit on purpose
    ~ScopedTimer() { handle_.Cancel(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;
    ScopedTimer(ScopedTimer&& other) noexcept : handle_(std::move(other.handle_)) {
        other.handle_ = TimerHandle();
    }
    ScopedTimer& operator=(ScopedTimer&& other) noexcept {
        if (this != &other) {
            handle_.Cancel();
            handle_ = std::move(other.handle_);
            other.handle_ = TimerHandle();
        }
        return *this;
    }
    ScopedTimer& operator=(TimerHandle handle) {
        handle_.Cancel();
        handle_ = std::move(handle);
        return *this;
    }

    void Cancel() { handle_.Cancel(); }
    bool Pending() const { return handle_.Pending(); }

private:
    TimerHandle handle_;
};

}  // namespace engine
