#pragma once

#include <glm/vec4.hpp>

namespace engine::ui {

// The light sweep that crosses an attention-drawing button: a property of the UI
// object, drawn by the renderer where the object is an image.
struct FlashParams {
    glm::vec4 flashColor{1.0f};
    glm::vec4 mainColor{1.0f, 1.0f, 1.0f, 0.0f};
    float angle = 135;      // degrees of the band's direction
    float width = 0.05f;    // band width as a share of the image
    float loopTime = 3.3f;  // seconds for one sweep across
    float interval = 3;     // seconds of rest between sweeps
    bool operator==(const FlashParams&) const = default;
};

}  // namespace engine::ui
