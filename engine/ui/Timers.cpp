#include "engine/ui/Timers.h"

#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/ui/GObject.h"

namespace engine::ui {
namespace {

struct Entry {
    Timers::Handle handle = 0;
    float interval = 0.0f;
    float elapsed = 0.0f;
    int remaining = 1;  // 0: without end
    Timers::Callback cb;
    std::weak_ptr<GObject> owner;
    bool hasOwner = false;
    bool dead = false;
};

struct State {
    std::vector<Entry> entries;
    Timers::Handle next = 1;
};

State& S() {
    static State state;
    return state;
}

Timers::Handle Push(float interval, int repeat, Timers::Callback cb, const std::shared_ptr<GObject>* owner) {
    Entry e;
    e.handle = S().next++;
    e.interval = interval > 0.0f ? interval : 0.0f;
    e.remaining = repeat < 0 ? 0 : repeat;
    e.cb = std::move(cb);
    if (owner != nullptr) {
        e.owner = *owner;
        e.hasOwner = true;
    }
    S().entries.push_back(std::move(e));
    return S().entries.back().handle;
}

bool OwnerLost(const Entry& e) {
    if (!e.hasOwner) {
        return false;
    }
    auto owner = e.owner.lock();
    return owner == nullptr || owner->IsDisposed();
}

}  // namespace

Timers::Handle Timers::CallLater(float delay, Callback cb) {
    return Push(delay, 1, std::move(cb), nullptr);
}

Timers::Handle Timers::Add(float interval, int repeat, Callback cb) {
    return Push(interval, repeat, std::move(cb), nullptr);
}

Timers::Handle Timers::CallLater(float delay, Callback cb, const std::shared_ptr<GObject>& owner) {
    return Push(delay, 1, std::move(cb), &owner);
}

Timers::Handle Timers::Add(float interval, int repeat, Callback cb, const std::shared_ptr<GObject>& owner) {
    return Push(interval, repeat, std::move(cb), &owner);
}

void Timers::Remove(Handle handle) {
    for (auto& e : S().entries) {
        if (e.handle == handle) {
            e.dead = true;
            e.cb = nullptr;
        }
    }
}

bool Timers::Exists(Handle handle) {
    for (const auto& e : S().entries) {
        if (e.handle == handle && !e.dead) {
            return true;
        }
    }
    return false;
}

void Timers::Update(float dt) {
    auto& entries = S().entries;
    // Calls added by a callback wait for the next step; the list is walked by index
    // because a callback may add to it (which can move the entries).
    size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].dead) {
            continue;
        }
        if (OwnerLost(entries[i])) {
            entries[i].dead = true;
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
        if (entries[i].remaining > 0 && --entries[i].remaining == 0) {
            entries[i].dead = true;
        }
        Callback cb = entries[i].dead ? std::move(entries[i].cb) : entries[i].cb;
        if (cb) {
            cb();
        }
    }
    std::erase_if(entries, [](const Entry& e) { return e.dead; });
}

size_t Timers::Count() {
    size_t n = 0;
    for (const auto& e : S().entries) {
        if (!e.dead) {
            ++n;
        }
    }
    return n;
}

void Timers::ResetForTests() {
    S().entries.clear();
    S().next = 1;
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kUiTweensAndTimers,
                                         "engine::ui::Timers", &Timers::ResetForTests};
}  // namespace

}  // namespace engine::ui
