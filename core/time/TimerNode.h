#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/time/TimerKind.h"
#include "engine/time/ScopedTimer.h"

namespace core {

using CallBackIntFloat = std::function<void(int32_t, float)>;

// One timer of a chain. Nodes are owned by the node before them (the head by the
// time manager) and never move, so appending while a chain is walked is safe.
struct TimerNode {
    TimerKind kind = TimerKind::Float;
    CallBackIntFloat callback;
    // Shared with the handle AddTimer gave out; none for the interval chain's head.
    std::shared_ptr<engine::TimerState> state;
    // Game milliseconds at this node's previous call (its creation at first).
    float lastTime = 0.0f;
    std::unique_ptr<TimerNode> next;

    // Has a callback whose handle has not been dropped.
    bool Live() const { return callback && state != nullptr && !state->cancelled; }
};

}  // namespace core
