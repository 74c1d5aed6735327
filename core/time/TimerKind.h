#pragma once

#include <cstdint>

namespace core {

// Kinds of timers the time manager keeps; the game uses Float only.
enum class TimerKind : int32_t { InterTimer = 1, Index = 16, Float = 32, Share = 64 };

}  // namespace core
