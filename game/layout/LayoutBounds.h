#pragma once

#include <glm/vec3.hpp>

namespace game {

// Where the board stands for a layout: the centre of the layout's bounding box (in layout units),
// which every tile is placed relative to, and the offsets of the board root.
struct LayoutBounds {
    glm::vec3 center{0.0f, 0.0f, 0.0f};
    float boardRootY = 0.0f;
    float boardRootZ = 0.0f;
};

}  // namespace game
