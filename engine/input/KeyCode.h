#pragma once

namespace engine {

// The keys the game reads. Escape is the phone's back key.
enum class KeyCode { Escape, F11 };

}  // namespace engine
