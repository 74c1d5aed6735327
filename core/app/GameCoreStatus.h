/*
 * Names the states of a game controller, with fixed integer values.
 */
#pragma once

#include <cstdint>

namespace core {

enum class GameCoreStatus : int32_t { NONE = 0, PLAYER = 1, STOP = 2, OVER = 3 };

}  // namespace core
