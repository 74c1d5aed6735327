#include "engine/ui/Timers.h"

#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/ui/GObject.h"

namespace engine::ui {
namespace {

struct Entry {
    std::shared_ptr<TimerState> state;
    float interval = 0.0f;
    float elapsed = 0.0f;
    int remaining = 1;  // 0: without end
    Timers::Callback cb;
    std::weak_ptr<GObject> owner;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool Dead(const Entry& e) {
    return e.state->cancelled || e.state->done;
}

// The states of finished calls, kept for the next calls once no handle holds them any more, so a
// call made every few frames (a burst's return to its pool) allocates nothing.
constexpr size_t kMaxSpareStates = 64;

std::vector<std::shared_ptr<TimerState>>& SpareStates() {
    static std::vector<std::shared_ptr<TimerState>> spare;
    return spare;
}

std::shared_ptr<TimerState> NewState() {
    auto& spare = SpareStates();
    for (size_t i = 0; i < spare.size(); ++i) {
        if (spare[i].use_count() == 1) {
            std::shared_ptr<TimerState> state = std::move(spare[i]);
            spare[i] = std::move(spare.back());
            spare.pop_back();
            *state = TimerState{};
            return state;
        }
    }
    return std::make_shared<TimerState>();
}

ScopedTimer Push(float interval, int repeat, Timers::Callback cb, const std::shared_ptr<GObject>* owner) {
    auto state = NewState();
    if (!cb) {
        state->done = true;
        return ScopedTimer(state);
    }
    Entry e;
    e.state = state;
    e.interval = interval > 0.0f ? interval : 0.0f;
    e.remaining = repeat < 0 ? 0 : repeat;
    e.cb = std::move(cb);
    if (owner != nullptr) {
        e.owner = *owner;
        state->owned = true;
        if (*owner == nullptr) {
            // An owner that is already gone: the call dies at once.
            state->cancelled = true;
        }
    }
    Entries().push_back(std::move(e));
    return ScopedTimer(state);
}

bool OwnerLost(const Entry& e) {
    if (!e.state->owned) {
        return false;
    }
    auto owner = e.owner.lock();
    return owner == nullptr || owner->IsDisposed();
}

}  // namespace

ScopedTimer Timers::CallLater(float delay, Callback cb) {
    return Push(delay, 1, std::move(cb), nullptr);
}

ScopedTimer Timers::Add(float interval, int repeat, Callback cb) {
    return Push(interval, repeat, std::move(cb), nullptr);
}

ScopedTimer Timers::CallLater(float delay, Callback cb, const std::shared_ptr<GObject>& owner) {
    return Push(delay, 1, std::move(cb), &owner);
}

ScopedTimer Timers::Add(float interval, int repeat, Callback cb, const std::shared_ptr<GObject>& owner) {
    return Push(interval, repeat, std::move(cb), &owner);
}

void Timers::Update(float dt) {
    auto& entries = Entries();
    // Calls added by a callback wait for the next step; the list is walked by index
    // because a callback may add to it (which can move the entries).
    size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (Dead(entries[i])) {
            entries[i].cb = nullptr;
            continue;
        }
        if (OwnerLost(entries[i])) {
            entries[i].state->cancelled = true;
            entries[i].cb = nullptr;
            continue;
        }
        entries[i].elapsed += dt;
        if (entries[i].elapsed < entries[i].interval) {
            continue;
        }
        // One call per step even after a long frame; the rest of the time carries over.
        entries[i].elapsed = entries[i].interval > 0.0f ? entries[i].elapsed - entries[i].interval : 0.0f;
        if (entries[i].elapsed > entries[i].interval) {
            entries[i].elapsed = entries[i].interval;
        }
        bool last = entries[i].remaining > 0 && --entries[i].remaining == 0;
        if (last) {
            // Finished before it runs: inside its call the handle no longer reads pending.
            entries[i].state->done = true;
        }
        Callback cb = last ? std::move(entries[i].cb) : entries[i].cb;
        if (cb) {
            cb();
        }
    }
    auto& spare = SpareStates();
    std::erase_if(entries, [&spare](Entry& e) {
        if (!Dead(e)) {
            return false;
        }
        if (spare.size() < kMaxSpareStates) {
            spare.push_back(std::move(e.state));
        }
        return true;
    });
}

size_t Timers::Count() {
    size_t n = 0;
    for (const auto& e : Entries()) {
        if (!Dead(e)) {
            ++n;
        }
    }
    return n;
}

void Timers::ResetForTests() {
    // The handles that remain see their calls cancelled.
    for (auto& e : Entries()) {
        e.state->cancelled = true;
    }
    Entries().clear();
    SpareStates().clear();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kUiTweensAndTimers,
                                         "engine::ui::Timers", &Timers::ResetForTests};
}  // namespace

}  // namespace engine::ui
