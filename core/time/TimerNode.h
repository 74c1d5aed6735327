#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/time/TimerKind.h"

namespace core {

using CallBackIntFloat = std::function<void(int32_t, float)>;

// One timer of a chain. Nodes are owned by the node before them (the head by the
// time manager) and never move, so appending while a chain is walked is safe.
struct TimerNode {
    TimerKind kind = TimerKind::Float;
    CallBackIntFloat callback;
    // Game milliseconds at this node's previous call (its creation at first).
    float lastTime = 0.0f;
    std::unique_ptr<TimerNode> next;
};

}  // namespace core
