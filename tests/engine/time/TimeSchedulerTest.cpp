/*
 * Tests of game time and of calls scheduled against it, run on a hand-driven clock so that a frame
 * lasts exactly as long as a test says. A frame advances that clock, lets Time take the new
 * reading and then updates the scheduler; the order matters, because calls come due by the deltas
 * just computed. Time is reached through static functions, so its state would outlive a test, and
 * the registry is reset before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace {

using engine::Time;
using engine::TimeBase;

class EngineTime : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        // Installed after the reset, so that the reset cannot undo it.
        Time::SetClock(&clock_);
        scheduler_ = &scene_.Create("main").AddComponent<engine::Scheduler>();
    }
    // gtest calls this before it destroys the fixture, so clock_ and scene_ still exist during the
    // reset.
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }

    // One frame of dt seconds: the clocks advance, then the scheduler runs.
    void Frame(double dt) {
        clock_.Advance(dt);
        Time::BeginFrame();
        scheduler_->Update();
    }

    engine::ManualClock clock_;
    engine::Scene scene_;
    engine::Scheduler* scheduler_ = nullptr;
};

TEST_F(EngineTime, ThreeClocksAtTimeScaleZero) {
    Frame(0.25);
    Frame(0.25);
    Time::SetTimeScale(0.0f);
    Frame(0.25);
    Frame(0.25);
    // Two frames of 0.25 at scale 1 give 0.5; the two at scale 0 add nothing here, but unscaled
    // time counts all four: 1.0.
    EXPECT_DOUBLE_EQ(Time::ScaledTime(), 0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
    EXPECT_EQ(Time::FrameCount(), 4u);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    clock_.Advance(10.0);  // the app in the background: no frames
    // Real time follows the clock without a BeginFrame: 1.0 + 10.0.
    EXPECT_DOUBLE_EQ(Time::RealTime(), 11.0);
    // A negative scale is raised to 0, so game time cannot run backwards.
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(EngineTime, AStallAddsAtMostTheMaximumGameDelta) {
    Frame(5.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    Time::SetTimeScale(2.0f);
    Frame(0.1);
    EXPECT_NEAR(Time::DeltaTime(), 0.2f, 1e-6f);
}

TEST_F(EngineTime, FrameRateZeroMeansThePlatformDefault) {
    Time::SetRefreshRate(90);
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::EffectiveFrameRate(), 90);
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Time::EffectiveFrameRate(), 30);
}

TEST_F(EngineTime, DelayedCallFiresOnTheFrameItIsDueAndCanBeCancelled) {
    int fired = 0;
    auto handle = scheduler_->Delay(0.1f, [&fired] { ++fired; });
    // Adds 100 rather than 1, so a cancelled call that ran anyway would stand out in the count.
    auto cancelled = scheduler_->Delay(0.1f, [&fired] { fired += 100; });
    cancelled.Cancel();
    Frame(0.05);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(handle.Pending());
    Frame(0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(handle.Pending());
    Frame(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scheduler_->PendingCount(), 0u);
}

TEST_F(EngineTime, ScaledCallsWaitAtTimeScaleZeroWhileUnscaledOnesRun) {
    std::vector<std::string> fired;
    auto scaled = scheduler_->Delay(0.2f, [&fired] { fired.push_back("scaled"); });
    auto unscaled = scheduler_->Delay(
        0.2f, [&fired] { fired.push_back("unscaled"); }, TimeBase::Unscaled);
    Time::SetTimeScale(0.0f);
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    // Unscaled time has reached 0.3, past the 0.2 delay, while scaled time has not moved.
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    Time::SetTimeScale(1.0f);
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(EngineTime, RepeatedCallsCountAndDoNotBurstAfterAStall) {
    int fired = 0;
    auto three = scheduler_->Repeat(
        0.1f, 0.1f, 3, [&fired] { ++fired; }, TimeBase::Unscaled);
    Frame(1.0);  // ten intervals in one frame
    // An overdue repeat runs once per frame and drops the missed intervals. Two of its three calls
    // are left for the next three frames, so a total of 3 also shows that the count ends it.
    EXPECT_EQ(fired, 1);
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(fired, 3);
    int forever = 0;
    // A count of -1 has no limit, and an interval of 0 means once per frame.
    auto h = scheduler_->Repeat(0.0f, 0.0f, -1, [&forever] { ++forever; });
    Frame(0.01);
    Frame(0.01);
    h.Cancel();
    Frame(0.01);
    EXPECT_EQ(forever, 2);
}

TEST_F(EngineTime, CallsScheduledFromACallStartNextFrame) {
    std::vector<int> order;
    // Holds the timers for the whole test, since a ScopedTimer cancels its call when it is
    // destroyed.
    std::vector<engine::ScopedTimer> kept;
    kept.push_back(scheduler_->Delay(0.0f, [&] {
        order.push_back(1);
        kept.push_back(scheduler_->Delay(0.0f, [&] { order.push_back(2); }));
        kept.push_back(scheduler_->EveryFrame([&] {
            order.push_back(4);
            return false;
        }));
    }));
    kept.push_back(scheduler_->Delay(0.0f, [&] { order.push_back(3); }));
    Frame(0.01);
    EXPECT_EQ(order, (std::vector<int>{1, 3})) << "due at once, yet not in the frame that made them";
    Frame(0.01);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));
}

TEST_F(EngineTime, CancelAllFromInsideACallStopsTheCallsAfterIt) {
    std::vector<int> order;
    std::vector<engine::ScopedTimer> kept;
    kept.push_back(scheduler_->Delay(0.0f, [&] {
        order.push_back(1);
        kept.push_back(scheduler_->Delay(0.0f, [&] { order.push_back(2); }));
        // Reaches both the call made just above and the one already due later in this same frame.
        scheduler_->CancelAll();
    }));
    kept.push_back(scheduler_->Delay(0.0f, [&] { order.push_back(3); }));
    Frame(0.01);
    Frame(0.01);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(scheduler_->PendingCount(), 0u);
}

TEST_F(EngineTime, RoutinesRunEveryFrameUntilTheyAreDone) {
    int frames = 0;
    // Returns true at 1 and 2 and false at 3, which ends it with two frames still to go.
    auto routine = scheduler_->EveryFrame([&frames] { return ++frames < 3; });
    for (int i = 0; i < 5; ++i) {
        Frame(0.01);
    }
    EXPECT_EQ(frames, 3);
}

TEST_F(EngineTime, AScopedTimerCancelsWhenItsOwnerGoes) {
    int fired = 0;
    {
        engine::ScopedTimer owned = scheduler_->Delay(0.1f, [&fired] { ++fired; });
        EXPECT_TRUE(owned.Pending());
    }
    engine::ScopedTimer kept = scheduler_->Delay(0.1f, [&fired] { fired += 10; });
    kept = scheduler_->Delay(0.1f, [&fired] { fired += 100; });  // replacing cancels the first
    Frame(0.2);
    EXPECT_EQ(fired, 100);
}

}  // namespace
