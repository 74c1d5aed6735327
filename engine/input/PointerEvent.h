#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One finger (the mouse on the desktop). Positions are window pixels, y pointing down.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    glm::vec2 position{0.0f};
};

}  // namespace engine
