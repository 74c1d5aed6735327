#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace services {

// Quadratic curves for the flying icons.
class BezierUtil {
public:
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static glm::vec3 QuadraticPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
    // n points along the curve at t = 1/n, 2/n ... 1: the start is left out and the last point is p2.
    // Empty when n <= 0.
    static std::vector<glm::vec3> QuadraticPath(int32_t n, const glm::vec3& p0, const glm::vec3& p1,
                                                const glm::vec3& p2);
};

}  // namespace services
