/*
 * Covers one layout entry: turning float coordinates into integers, logging a kind of zero, and
 * comparing and printing positions. The fixture resets the registered global state around each
 * test, because the log line includes the current level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data/LogCapture.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "game/layout/PVec.h"
#include "game/state/GameState.h"

using game::PVec;

namespace {

class PVecTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        // Some tests cause errors on purpose, so they are kept off the console until TearDown.
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }
};

TEST_F(PVecTest, FloatsAreTruncatedTowardZero) {
    struct Case {
        float in;
        int32_t out;
    } cases[] = {{-0.5f, 0}, {-1.7f, -1}, {-2.0f, -2}, {1.9f, 1}, {0.0f, 0}, {3.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The y value gets the opposite sign, so each row tests both directions: -1.7 gives x = -1
        // and y = 1, where rounding down would give -2.
        PVec p(c.in, -c.in, c.in, 4);
        EXPECT_EQ(p.x, c.out);
        EXPECT_EQ(p.y, -c.out);
        EXPECT_EQ(p.z, c.out);
    }
    // Out of range or not a number: no undefined conversion.
    PVec far(1e20f, -1e20f, std::nanf(""), 4);
    // A loose bound, since a float can't hold the largest 32-bit integer exactly.
    EXPECT_GT(far.x, 2147483000);
    EXPECT_EQ(far.y, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(far.z, 0);
}

TEST_F(PVecTest, KindZeroLogsTheEntryAndTheLevel) {
    game::GameState::progress.level = 7;
    test::LogCapture log;
    PVec a(1, -2, 3, 0);
    PVec b(1.5f, -2.0f, 3.0f, 0);
    PVec fine(1, 2, 3, 5);
    // The integer and float constructors log with different arrows, and the float one prints 1.5
    // as given, before truncation. The valid entry adds no line.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"1;-2;3=>=>=>=>=>=>0;;7", "1.5;-2;3->->->->->->->0;;7"}));
    EXPECT_EQ(a.value, 0);
}

TEST_F(PVecTest, PositionQueriesAndText) {
    PVec p(1, -2, 3, 4);
    EXPECT_EQ(p.ToString(), "X=1,Y=-2,Z=3,Value=4");
    EXPECT_EQ(p.ToVector3(), glm::vec3(1.0f, -2.0f, 3.0f));
    EXPECT_TRUE(p.SamePosition(1.0f, -2.0f, 3.0f));
    // The float is not truncated first, or 3.5 would match 3.
    EXPECT_FALSE(p.SamePosition(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(p.WithValue(9), PVec(1, -2, 3, 9));
    EXPECT_EQ(PVec().value, -1);
}

}  // namespace
