/*
 * Drives single flights by hand, with no manager or UI, and checks path, timing, scale and end.
 * Init builds a path of ten points and stores the delay, side offset, scale and callback. Each
 * Step takes milliseconds and returns false while the icon is still under way, then true once, on
 * the step that runs the callback. Init therefore has to come before the steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "services/fx/Beizer.h"

namespace {

using services::Beizer;

// The ten steps land on the ten path points one by one, and the eleventh finds none left, so it
// finishes.
TEST(FxBeizer, AFlightWhoseStartIsItsEndFinishesOnTheEleventhStep) {
    Beizer flight;
    int calls = 0;
    flight.Init(
        {300, 400}, {300, 400}, [&] { ++calls; }, 0.0f, 150, {}, 1.0f, "");
    for (const glm::vec3& p : flight.Path()) {
        // With a chord of no length the side offset of 150 must not move a point. A NaN would fail
        // here too, since it never compares as less.
        EXPECT_LT(glm::length(glm::vec2(p) - glm::vec2(300, 400)), 1e-3f);
    }
    for (int step = 1; step <= 10; ++step) {
        EXPECT_FALSE(flight.Step(16.0f)) << "step " << step;
        EXPECT_LT(glm::length(flight.Position() - glm::vec2(300, 400)), 1e-3f);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(flight.Step(16.0f));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(flight.Path().empty());
}

TEST(FxBeizer, WaitsOutItsDelayThenAppearsOnTheFirstPathPoint) {
    Beizer flight;
    flight.Init({0, 0}, {500, 0}, nullptr, 250.0f, 0, {}, 1.0f, "");
    EXPECT_FALSE(flight.Step(100.0f));
    EXPECT_FALSE(flight.Step(100.0f));
    EXPECT_TRUE(flight.Waiting());
    // The waited time is now 300 ms, past the 250 ms delay; after two steps it was only 200.
    EXPECT_FALSE(flight.Step(100.0f));
    EXPECT_FALSE(flight.Waiting());
    // The step that ends the wait also counts as the first point step: the icon is on path[0].
    EXPECT_EQ(flight.Position(), glm::vec2(flight.Path()[0]));
    EXPECT_EQ(flight.PointIndex(), 1);
}

TEST(FxBeizer, TheCurveBendsToTheSideOfItsOffsetWithTheApexBackTowardTheStart) {
    Beizer flight;
    flight.Init({0, 0}, {100, 0}, nullptr, 0.0f, 150, {}, 1.0f, "");
    // Control point (40, -150): the middle of the curve is a quarter of the way to it from the chord.
    const glm::vec3 middle = flight.Path()[4];
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 40 + 0.25 * 100 = 45 and y = 0.5
    // * -150 = -75.
    EXPECT_NEAR(middle.x, 45.0f, 1e-3f);
    EXPECT_NEAR(middle.y, -75.0f, 1e-3f);
    EXPECT_EQ(middle.z, 0.0f);

    Beizer other;
    other.Init({0, 0}, {100, 0}, nullptr, 0.0f, -150, {}, 1.0f, "");
    EXPECT_NEAR(other.Path()[4].y, 75.0f, 1e-3f);
}

TEST(FxBeizer, MovesAtMostItsSpeedPerStepAndReachesTheEnd) {
    Beizer flight;
    flight.Init({0, 0}, {400, 300}, nullptr, 0.0f, 100, {}, 1.0f, "");
    glm::vec2 last = glm::vec2(flight.Path()[0]);
    // This first step only places the icon on path[0], so it is left out of the speed check.
    flight.Step(20.0f);
    int steps = 0;
    while (!flight.Step(20.0f)) {
        EXPECT_LE(glm::length(flight.Position() - last), Beizer::speed * 20.0f + 1e-3f);
        last = flight.Position();
        ASSERT_LT(++steps, 10000);
    }
    // The last step that returned false already stood exactly on the end.
    EXPECT_EQ(last, glm::vec2(400, 300));
}

TEST(FxBeizer, AFlyInAtScaleOnePointSixShrinksWithinTheLast160Units) {
    Beizer flight;
    flight.Init({0, 0}, {0, 1000}, nullptr, 0.0f, 150, {}, 1.6f, "");
    bool sawShrinking = false;
    bool sawFull = false;
    float previous = 1.6f;
    int steps = 0;
    while (!flight.Step(10.0f)) {
        const float toEnd = glm::length(flight.Position() - glm::vec2(0, 1000));
        const float s = flight.IconScale();
        if (toEnd >= 160.0f) {
            EXPECT_FLOAT_EQ(s, 1.6f) << "at " << toEnd;
            sawFull = true;
        } else if (toEnd >= 100.0f) {
            // The scale is a hundredth of the distance left, held between 1 and 1.6: 130 units
            // away gives 1.3.
            EXPECT_NEAR(s, toEnd * 0.01f, 1e-4f) << "at " << toEnd;
            sawShrinking = sawShrinking || (s < 1.59f && s > 1.01f);
        } else {
            EXPECT_FLOAT_EQ(s, 1.0f) << "at " << toEnd;
        }
        EXPECT_LE(s, previous);
        previous = s;
        ASSERT_LT(++steps, 10000);
    }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(sawShrinking);
    EXPECT_FLOAT_EQ(flight.IconScale(), 1.0f);
}

TEST(FxBeizer, ResetForgetsTheFlightAndParksItOffScreen) {
    Beizer flight;
    int calls = 0;
    flight.Init(
        {0, 0}, {10, 10}, [&] { ++calls; }, 0.0f, 0, {}, 1.6f, "ui://Brella/star");
    flight.Step(5.0f);
    flight.Reset();
    EXPECT_TRUE(flight.Path().empty());
    EXPECT_EQ(flight.PointIndex(), 0);
    EXPECT_EQ(flight.Position(), glm::vec2(-5000, -5000));
    EXPECT_TRUE(flight.URL().empty());
    // A flight without a path counts as finished, and the callback given to Init is gone.
    EXPECT_TRUE(flight.Step(5.0f));
    EXPECT_EQ(calls, 0);
}

}  // namespace
