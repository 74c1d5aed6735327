/*
 * Checks the quadratic curve both as single points and as a sampled path, where point i of n sits
 * at t = (i + 1) / n.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "services/fx/BezierUtil.h"

namespace {

using services::BezierUtil;

TEST(FxBezierUtil, PathLeavesOutTheStartEndsOnTheEndAndSpreadsItsPoints) {
    const glm::vec3 p0(0, 0, 0), p1(50, 80, 0), p2(100, 0, 0);
    const auto path = BezierUtil::QuadraticPath(10, p0, p1, p2);
    ASSERT_EQ(path.size(), 10u);
    EXPECT_EQ(path.back(), p2);
    // t = 0.1 for the first point: 0.81 p0 + 0.18 p1 + 0.01 p2.
    EXPECT_NEAR(path.front().x, 10.0f, 1e-4f);
    EXPECT_NEAR(path.front().y, 14.4f, 1e-4f);
    // The control point's x is halfway along, so x is 100 t and climbs by 10 a point.
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_GT(path[i].x, path[i - 1].x) << "point " << i << " did not move along the curve";
    }
}

TEST(FxBezierUtil, PointAtTheEndsAndMiddle) {
    const glm::vec3 p0(-4, 2, 1), p1(6, 10, 3), p2(8, -2, 5);
    EXPECT_EQ(BezierUtil::QuadraticPoint(0.0f, p0, p1, p2), p0);
    EXPECT_EQ(BezierUtil::QuadraticPoint(1.0f, p0, p1, p2), p2);
    const glm::vec3 mid = BezierUtil::QuadraticPoint(0.5f, p0, p1, p2);
    // The weights give (4, 5, 3) here.
    EXPECT_NEAR(glm::length(mid - (0.25f * p0 + 0.5f * p1 + 0.25f * p2)), 0.0f, 1e-5f);
}

TEST(FxBezierUtil, NoPointsForACountBelowOne) {
    const glm::vec3 p(1, 1, 0);
    EXPECT_TRUE(BezierUtil::QuadraticPath(0, p, p, p).empty());
    EXPECT_TRUE(BezierUtil::QuadraticPath(-3, p, p, p).empty());
    // One point means t = 1 alone, which is the end; the start is left out as usual.
    EXPECT_EQ(BezierUtil::QuadraticPath(1, glm::vec3(0), p, glm::vec3(7, 0, 0)).front(), glm::vec3(7, 0, 0));
}

}  // namespace
