/*
 * Drives the timer manager frame by frame with a manual clock and checks which callbacks run and
 * what delta they get. Timers are grouped by kind into linked chains; Update walks the Float
 * chains and hands one delta in milliseconds to the nodes of a chain. A timer lives as long as its
 * handle, so dropping or cancelling the handle is how it is stopped, even in the middle of a walk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using core::TimeMgr;
using core::TimerKind;
using core::TimerNode;

class TimeManager : public ::testing::Test {
protected:
    // The reset comes first so that nothing left by an earlier test is in place when the clock is
    // set and the manager is created. The manager belongs to the scene; mgr_ only points at it.
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Time::SetClock(&clock_);
        mgr_ = &scene_.Create("main").AddComponent<TimeMgr>();
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
    // The order matters: the clock moves, the engine measures the frame from it, and only then
    // does the manager read the frame's time. dt is in seconds, while callbacks receive
    // milliseconds.
    void Frame(double dt = 0.1) {
        clock_.Advance(dt);
        engine::Time::BeginFrame();
        mgr_->Update();
    }

    // Timers run while their handles are kept.
    void Add(TimerKind kind, core::CallBackIntFloat callback) {
        timers_.push_back(mgr_->AddTimer(kind, std::move(callback)));
    }

    engine::ManualClock clock_;
    engine::Scene scene_;
    TimeMgr* mgr_ = nullptr;
    // Declared last and so destroyed first: the handles go while the scene and its manager still
    // exist.
    std::vector<engine::ScopedTimer> timers_;
};

TEST_F(TimeManager, CreationSetsTheInstanceTheFrameRateAndTheIntervalHead) {
    EXPECT_EQ(TimeMgr::Instance, mgr_);
    EXPECT_EQ(engine::Time::TargetFrameRate(), engine::Time::RefreshRate());
    ASSERT_EQ(mgr_->ChainCount(), 1u);
    EXPECT_EQ(mgr_->Chain(0)->kind, TimerKind::InterTimer);
    EXPECT_FALSE(mgr_->Chain(0)->callback);
}

TEST_F(TimeManager, TimersOfAKindShareAChainAndItsHeadsDelta) {
    std::vector<float> first;
    std::vector<float> second;
    Add(TimerKind::Float, [&first](int32_t, float d) { first.push_back(d); });
    Frame(0.1);
    // A second node of the chain: taking the delta afresh from the head for each node
    // would leave it 0 ms once the head's time is set; the chain's one delta goes to all.
    Add(TimerKind::Float, [&second](int32_t, float d) { second.push_back(d); });
    Frame(0.25);
    ASSERT_EQ(mgr_->ChainCount(), 2u);
    // Two nodes and no more: the first Float timer heads the chain and the second hangs behind it.
    // Chain 0 is the InterTimer head made at creation.
    EXPECT_EQ(mgr_->Chain(1)->next->next, nullptr);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0], 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(first[1], second[0]);
    EXPECT_NEAR(second[0], 250.0f, 1e-3f);
    Add(TimerKind::Share, [](int32_t, float) {});
    EXPECT_EQ(mgr_->ChainCount(), 3u);
}

TEST_F(TimeManager, TimeScaleZeroForTwoSecondsGivesZeroesAndNoCatchUp) {
    std::vector<float> deltas;
    Add(TimerKind::Float, [&deltas](int32_t, float d) { deltas.push_back(d); });
    Frame(0.1);
    mgr_->TimeSp = 0.0f;
    Frame(0.1);  // the engine takes the new scale during this frame
    // The frame in which the scale changes may still carry the old one, so its delta is thrown
    // away here and again after the scale returns to 1.
    deltas.clear();
    for (int i = 0; i < 20; ++i) {
        Frame(0.1);
    }
    for (float d : deltas) {
        EXPECT_EQ(d, 0.0f);
    }
    EXPECT_EQ(deltas.size(), 20u);
    mgr_->TimeSp = 1.0f;
    Frame(0.1);
    deltas.clear();
    Frame(0.1);
    Frame(0.1);
    // Had the two paused seconds been saved up, a delta near 2100 ms would show up instead of 100.
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_NEAR(deltas[0], 100.0f, 1e-2f);
    EXPECT_NEAR(deltas[1], 100.0f, 1e-2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeManager, ATimerAddedFromACallbackJoinsWithoutBreakingTheWalk) {
    int inner = 0;
    Add(TimerKind::Float, [this, &inner](int32_t, float) {
        // Stops the callback from adding timers every frame. The count is 2 at first; the Index
        // timer makes it 3, and the new Float timer joins the existing chain without raising it.
        if (mgr_->ChainCount() < 3) {
            Add(TimerKind::Index, [&inner](int32_t, float) { ++inner; });
            Add(TimerKind::Float, [](int32_t, float) {});
        }
    });
    Frame();
    Frame();
    EXPECT_EQ(mgr_->ChainCount(), 3u);
    EXPECT_EQ(inner, 0) << "only Float chains run";
}

TEST_F(TimeManager, ADroppedHandleStopsItsTimerWhichLeavesItsChain) {
    std::vector<std::string> calls;
    Add(TimerKind::Float, [&calls](int32_t, float) { calls.push_back("head"); });
    {
        auto dropped =
            mgr_->AddTimer(TimerKind::Float, [&calls](int32_t, float) { calls.push_back("dropped"); });
    }
    // Dropped from inside the walk: the timer after it is not called in this frame either.
    Add(TimerKind::Float, [this, &calls](int32_t, float) {
        calls.push_back("dropper");
        // Index 2 is the victim, added just after this timer. The callback runs again in the
        // second frame, so cancelling an already cancelled handle must do nothing.
        timers_[2].Cancel();
    });
    Add(TimerKind::Float, [&calls](int32_t, float) { calls.push_back("victim"); });
    std::vector<float> deltas;
    Add(TimerKind::Float, [&deltas](int32_t, float d) { deltas.push_back(d); });
    Frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"head", "dropper"}));
    ASSERT_EQ(mgr_->ChainCount(), 2u);
    const TimerNode* head = mgr_->Chain(1);
    ASSERT_NE(head->next, nullptr);
    ASSERT_NE(head->next->next, nullptr);
    // Five timers were added to the chain; the head, the dropper and the one recording deltas
    // remain.
    EXPECT_EQ(head->next->next->next, nullptr) << "the dropped and the victim are gone";

    // The head stops too, and stays the chain's head: the others still get the chain's time.
    timers_[0].Cancel();
    calls.clear();
    Frame(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"dropper"}));
    EXPECT_EQ(mgr_->Chain(1), head);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_NEAR(deltas[1], 200.0f, 1e-2f);
}

TEST_F(TimeManager, ATimerWhoseOwnerIsDestroyedIsNotCalled) {
    // Captures itself, as the manager registry does with its tick.
    class Owner {
    public:
        // The callback holds a raw this, so it must not outlive the object. The handle is a member
        // and ends the timer when the owner is destroyed; the heap allocation keeps the address
        // fixed until then.
        Owner(TimeMgr& mgr, int& calls)
            : calls_(calls), tick_(mgr.AddTimer(TimerKind::Float, [this](int32_t, float) { ++calls_; })) {}

    private:
        int& calls_;
        engine::ScopedTimer tick_;
    };
    int calls = 0;
    auto owner = std::make_unique<Owner>(*mgr_, calls);
    Frame();
    EXPECT_EQ(calls, 1);
    owner.reset();
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
