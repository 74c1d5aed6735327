#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {

Scheduler* instance = nullptr;
constexpr double kDueTolerance = 1e-6;

}  // namespace

Scheduler* Scheduler::Instance() {
    return instance;
}

Scheduler::~Scheduler() {
    CancelAll();
    if (instance == this) {
        instance = nullptr;
    }
}

void Scheduler::Awake() {
    instance = this;
}

void Scheduler::OnDestroy() {
    CancelAll();
    if (instance == this) {
        instance = nullptr;
    }
}

double Scheduler::Now(TimeBase base) {
    switch (base) {
        case TimeBase::Scaled:
            return Time::ScaledTime();
        case TimeBase::Unscaled:
            return Time::UnscaledTime();
        case TimeBase::Real:
            return Time::RealTime();
    }
    return Time::ScaledTime();
}

ScopedTimer Scheduler::Delay(float seconds, std::function<void()> fn, TimeBase base) {
    return Repeat(seconds, 0.0f, 1, std::move(fn), base);
}

ScopedTimer Scheduler::Repeat(float firstDelay, float interval, int count, std::function<void()> fn,
                              TimeBase base) {
    auto state = std::make_shared<TimerState>();
    if (count == 0 || !fn) {
        state->done = true;
        return ScopedTimer(state);
    }
    Entry e;
    e.state = state;
    e.call = std::move(fn);
    e.due = Now(base) + std::max(0.0f, firstDelay);
    e.interval = std::max(0.0f, interval);
    e.remaining = count;
    e.base = base;
    entries_.push_back(std::move(e));
    return ScopedTimer(state);
}

ScopedTimer Scheduler::EveryFrame(std::function<bool()> routine) {
    auto state = std::make_shared<TimerState>();
    if (!routine) {
        state->done = true;
        return ScopedTimer(state);
    }
    Entry e;
    e.state = state;
    e.routine = std::move(routine);
    e.remaining = -1;
    entries_.push_back(std::move(e));
    return ScopedTimer(state);
}

size_t Scheduler::PendingCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.state->cancelled && !e.state->done;
    }));
}

void Scheduler::CancelAll() {
    // Marks only: CancelAll may run from inside a call while Update walks the list.
    for (Entry& e : entries_) {
        e.state->cancelled = true;
    }
}

void Scheduler::Update() {
    // A call may schedule more (the vector grows) or cancel others: walk by index
    // over the entries that existed when the frame began, copy what is called.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TimerState> state = entries_[i].state;
        if (state->cancelled || state->done) {
            continue;
        }
        if (entries_[i].routine) {
            std::function<bool()> routine = entries_[i].routine;
            if (!routine()) {
                state->done = true;
            }
            continue;
        }
        double now = Now(entries_[i].base);
        // Delays come as floats and clocks as doubles: a hair's tolerance keeps a
        // call due at 1.1 s from slipping past the frame at 1.1 s.
        if (now + kDueTolerance < entries_[i].due) {
            continue;
        }
        Entry& e = entries_[i];
        if (e.remaining > 0) {
            --e.remaining;
        }
        if (e.remaining == 0) {
            state->done = true;
        } else {
            e.due += e.interval;
            if (e.due <= now) {
                e.due = now + e.interval;
            }
        }
        std::function<void()> call = e.call;
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.state->cancelled || e.state->done; });
}

}  // namespace engine
