#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/time/TimerNode.h"
#include "engine/scene/Component.h"
#include "engine/time/ScopedTimer.h"

namespace core {

// Drives the per-frame work outside the UI's own animations. Every frame it
// applies the game's time scale (TimeSp) to the engine, reads the engine's game
// time in milliseconds and calls each Float timer with the game milliseconds
// since the previous frame. The manager registry's timer fans that out, so every
// manager's Tick receives scaled milliseconds; at time scale 0 they all get 0,
// and nothing is made up when the scale returns.
class TimeMgr : public engine::Component {
public:
    // Set when the component is created.
    static TimeMgr* Instance;

    ~TimeMgr() override;

    // Appends to the chain of kind, or starts a new chain at the end of the list.
    // The timer runs while its handle is kept: dropping the handle stops it (the
    // owner of whatever the callback touches keeps the handle in a member). A
    // stopped timer leaves its chain after the frame; a chain's head stays, as the
    // chain's time is kept in it.
    engine::ScopedTimer AddTimer(TimerKind kind, CallBackIntFloat callback);

    // Game time in milliseconds as of this frame.
    float currentTime = 0.0f;
    // The game's time scale; the stop window sets 0 and back to 1.
    float TimeSp = 1.0f;

    size_t ChainCount() const { return timers_.size(); }
    const TimerNode* Chain(size_t i) const { return timers_[i].get(); }

    void Awake() override;
    void Update() override;

    static void ResetForTests() { Instance = nullptr; }

private:
    std::vector<std::unique_ptr<TimerNode>> timers_;
};

}  // namespace core
