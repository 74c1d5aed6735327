#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/board/BoardView.h"
#include "game/layout/PVec.h"

namespace levelcheck {

// Whether a shape stays on the game camera's screen however the player turns it. The shape turns about
// the board root, so what must stay on screen is the ball around the root that holds every tile.
class ViewFit {
public:
    // Where a ball lands on the screen of a camera that looks along +z: the edges of its outline in
    // screen units (-1 to 1 from edge to edge; x to the right, y up).
    struct Span {
        float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;

        bool FitsAcross() const { return left >= -1.0f && right <= 1.0f; }
        bool FitsUpDown() const { return bottom >= -1.0f && top <= 1.0f; }
        // The share of the screen's width the ball takes.
        float Width() const { return (right - left) * 0.5f; }
    };

    // The distance from the layout's centre (the middle of its bounds, which the board puts at the board
    // root) to the farthest tile corner: the game's own measure.
    static float Radius(const std::vector<game::PVec>& layout, glm::vec3 center) {
        return game::BoardView::Radius(layout, center);
    }

    // The outline of a ball seen by a camera at `camera` looking along +z with a vertical field of view
    // of `fovDegrees` on a screen `aspect` wide for 1 high. A ball around or behind the camera fills
    // everything (the span reaches past every edge).
    static Span Project(glm::vec3 camera, float fovDegrees, float aspect, glm::vec3 centre, float radius) {
        const float tanHalf = std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
        const glm::vec3 d = centre - camera;
        Span span;
        if (d.z <= radius) {
            constexpr float kAll = std::numeric_limits<float>::infinity();
            span = {-kAll, kAll, -kAll, kAll};
            return span;
        }
        // The planes through the camera that touch the ball, one pair per screen axis: their slopes
        // (offset per unit of depth) are the roots of k^2 (z^2 - r^2) - 2 c z k + c^2 - r^2 = 0.
        auto tangents = [&](float c, float& lo, float& hi) {
            const float a = d.z * d.z - radius * radius;
            const float root = radius * std::sqrt(c * c + a);
            lo = (c * d.z - root) / a;
            hi = (c * d.z + root) / a;
        };
        tangents(d.x, span.left, span.right);
        tangents(d.y, span.bottom, span.top);
        span.left /= tanHalf * aspect;
        span.right /= tanHalf * aspect;
        span.bottom /= tanHalf;
        span.top /= tanHalf;
        return span;
    }
};

}  // namespace levelcheck
