/*
 * Checks the index that counts tiles per grid point, through adding, removing, asking and
 * clearing. Counts must hold while its box grows, for points far outside the box, and at the
 * limits of 32-bit coordinates. Total counts tiles and not distinct points, so a repeated point
 * adds to it again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/log/Log.h"
#include "game/board/OccupancyIndex.h"

namespace {

using game::OccupancyIndex;

TEST(OccupancyIndex, CountsSurviveTheBoxGrowingInEveryDirection) {
    OccupancyIndex index;
    EXPECT_FALSE(index.Has({0, 0, 0}));
    // Each point lies outside the box the ones before it made.
    const std::vector<glm::ivec3> points = {{0, 0, 0},   {10, 0, 0},   {-7, 3, 0},
                                            {0, -9, 12}, {4, 20, -15}, {0, 0, 0}};
    for (const glm::ivec3& p : points) {
        index.Add(p);
    }
    EXPECT_EQ(index.Total(), points.size());
    EXPECT_EQ(index.CountAt({0, 0, 0}), 2);
    for (const glm::ivec3& p : points) {
        EXPECT_TRUE(index.Has(p)) << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_FALSE(index.Has({1, 0, 0}));
    // Asking about a point outside the box answers no.
    EXPECT_FALSE(index.Has({1000, 0, 0}));
    EXPECT_FALSE(index.Has({-1000, -1000, -1000}));
}

TEST(OccupancyIndex, RemovingTakesOneTileAndAnEmptyPointStaysEmpty) {
    OccupancyIndex index;
    index.Add({2, 2, 2});
    index.Add({2, 2, 2});
    index.Remove({2, 2, 2});
    EXPECT_TRUE(index.Has({2, 2, 2}));
    index.Remove({2, 2, 2});
    EXPECT_FALSE(index.Has({2, 2, 2}));
    // Three removals with nothing to take: a point just emptied, a neighbour never filled, and a
    // point far away. None may push a count below zero, or the later Add would not give 1.
    index.Remove({2, 2, 2});
    index.Remove({3, 2, 2});
    index.Remove({500, 0, 0});
    EXPECT_EQ(index.CountAt({2, 2, 2}), 0);
    EXPECT_EQ(index.Total(), 0u);
    index.Add({2, 2, 2});
    EXPECT_EQ(index.CountAt({2, 2, 2}), 1);
}

TEST(OccupancyIndex, ClearEmptiesEveryPoint) {
    OccupancyIndex index;
    for (int x = -3; x <= 3; ++x) {
        index.Add({x, x, -x});
    }
    index.Clear();
    EXPECT_EQ(index.Total(), 0u);
    for (int x = -3; x <= 3; ++x) {
        EXPECT_FALSE(index.Has({x, x, -x}));
    }
    // This point lies outside the range used before the clear, so the index must be able to grow
    // again afterwards.
    index.Add({9, 9, 9});
    EXPECT_TRUE(index.Has({9, 9, 9}));
}

TEST(OccupancyIndex, PointsFarFromTheBoardAreCountedWithoutAHugeBox) {
    engine::Log::SetStderr(false);
    OccupancyIndex index;
    const std::vector<glm::ivec3> points = {{0, 0, 0},
                                            {1, 1, 1},
                                            {2000000000, 0, 0},
                                            {INT32_MIN, INT32_MAX, 0},
                                            {INT32_MAX, INT32_MAX, INT32_MAX},
                                            {0, 5000, 0}};
    for (const glm::ivec3& p : points) {
        index.Add(p);
    }
    index.Add({2000000000, 0, 0});
    // The setting is static and outlives this case, so it is switched back on.
    engine::Log::SetStderr(true);
    EXPECT_EQ(index.Total(), points.size() + 1);
    for (const glm::ivec3& p : points) {
        EXPECT_TRUE(index.Has(p)) << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_EQ(index.CountAt({2000000000, 0, 0}), 2);
    EXPECT_FALSE(index.Has({1999999999, 0, 0}));
    EXPECT_FALSE(index.Has({INT32_MAX, INT32_MAX, INT32_MAX - 1}));
    index.Remove({2000000000, 0, 0});
    index.Remove({2000000000, 0, 0});
    // Only two tiles stand here, so the third removal does nothing: 7 less 2 leaves 5, which is
    // points.size() - 1.
    index.Remove({2000000000, 0, 0});
    EXPECT_FALSE(index.Has({2000000000, 0, 0}));
    EXPECT_EQ(index.Total(), points.size() - 1);
    index.Clear();
    EXPECT_FALSE(index.Has({INT32_MIN, INT32_MAX, 0}));
    EXPECT_EQ(index.Total(), 0u);
}

}  // namespace
