#include "services/fx/BezierUtil.h"

namespace services {

glm::vec3 BezierUtil::QuadraticPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

std::vector<glm::vec3> BezierUtil::QuadraticPath(int32_t n, const glm::vec3& p0, const glm::vec3& p1,
                                                 const glm::vec3& p2) {
    std::vector<glm::vec3> points;
    if (n <= 0) {
        return points;
    }
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        // A float division: i / n in integers would put every point but the last at the start.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        points.push_back(i == n ? p2 : QuadraticPoint(t, p0, p1, p2));
    }
    return points;
}

}  // namespace services
