/*
 * Steps a hand-driven clock through easing curves, tweens and timed calls, and checks values,
 * callback counts and leftovers at chosen moments. The easing cases need no fixture; the others
 * start from the fixture's reset, so the active counts they compare with zero hold nothing from an
 * earlier test. Time mostly enters through Advance, which cuts it into frames and updates the UI
 * root, while one test feeds the timers directly. Callbacks write to locals captured by reference,
 * so those locals have to outlive the frames that may run them. A timed call lives by its handle,
 * which is why handles that look idle are kept in variables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/Easing.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTween.h"
#include "engine/ui/Timers.h"
#include "engine/ui/UiTestFixture.h"

using engine::ui::EaseType;
using engine::ui::Easing;
using engine::ui::GObject;
using engine::ui::GTween;
using engine::ui::Timers;

namespace {

class UiTweenTest : public test::UiFixture {};

TEST(UiEasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast walks the enum by number, so its values have to run from 0 without gaps and
    // BounceInOut has to stay last; a curve placed after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(EaseType::BounceInOut); ++i) {
        auto type = static_cast<EaseType>(i);
        EXPECT_FLOAT_EQ(Easing::Evaluate(type, 0.0f), 0.0f) << Easing::Name(type);
        EXPECT_FLOAT_EQ(Easing::Evaluate(type, 1.0f), 1.0f) << Easing::Name(type);
        EXPECT_EQ(Easing::Parse(Easing::Name(type)), type);
    }
}

TEST(UiEasingTest, CurvesHaveTheirShape) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // Both halves of QuadInOut are covered: at 0.25 it gives 2 * 0.25^2 = 0.125, at 0.75 it gives
    // 1 - 2 * 0.25^2 = 0.875. CircOut at 0.5 is sqrt(1 - 0.25). BackIn dips below zero early on,
    // so an eased value may leave the range 0 to 1.
    const Case cases[] = {
        {EaseType::Linear, 0.25f, 0.25f},      {EaseType::QuadInOut, 0.25f, 0.125f},
        {EaseType::QuadInOut, 0.5f, 0.5f},     {EaseType::QuadInOut, 0.75f, 0.875f},
        {EaseType::CircOut, 0.5f, 0.8660254f}, {EaseType::BackIn, 0.2f, -0.0464506f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.type, c.t), c.expected, 1e-5f)
            << Easing::Name(c.type) << " at " << c.t;
    }
    // Names are matched without regard to case, and an unknown name yields an empty optional
    // instead of some default curve.
    EXPECT_EQ(Easing::Parse("quadinout"), EaseType::QuadInOut);
    EXPECT_FALSE(Easing::Parse("Wobble").has_value());
}

TEST_F(UiTweenTest, ATweenRunsAfterItsDelayAndCompletesOnceAtItsEndValue) {
    std::vector<float> seen;
    int completed = 0;
    auto t = GTween::To(0.0f, 10.0f, 1.0f);
    t->SetDelay(0.5f).SetEase(EaseType::Linear).OnUpdate([&](engine::ui::GTweener& tw) {
        seen.push_back(tw.Value());
    });
    t->OnComplete([&] { ++completed; });

    Advance(0.25f, 0.25f);
    EXPECT_TRUE(seen.empty());
    // Three frames end at 0.5, 0.75 and 1.0 s. The first uses up the delay and reports the start
    // value 0, the next two report a quarter and a half of the way: 2.5 and 5.
    Advance(0.75f, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 2.5f, 5.0f}));
    // The end value is due at 1.5 s, after two of these four frames; the other two show that
    // completion does not fire again. The kept handle still answers after the tween has left the
    // active set.
    Advance(1.0f, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);
    EXPECT_TRUE(t->Completed());
    EXPECT_EQ(GTween::ActiveCount(), 0u);
}

TEST_F(UiTweenTest, KillingByTargetStopsWithoutCallbackUnlessAskedToComplete) {
    auto obj = std::make_shared<GObject>();
    int completed = 0;
    auto a = obj->TweenMove({100.0f, 0.0f}, 1.0f);
    a->SetEase(EaseType::Linear).OnComplete([&] { ++completed; });
    Advance(0.5f);
    EXPECT_TRUE(GTween::IsTweening(obj.get()));

    GTween::Kill(obj.get());
    // Read after the kill, so the check is that the object stays where the last frame put it,
    // neither jumping to 100 nor moving on.
    float x = obj->X();
    Advance(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(obj->X(), x);
    EXPECT_FALSE(GTween::IsTweening(obj.get()));

    auto b = obj->TweenFade(0.0f, 1.0f);
    b->OnComplete([&] { ++completed; });
    // No frame has run since the fade began, so the alpha of 0 can come from nothing but the kill
    // itself, which applies the end value and then counts as a completion.
    GTween::Kill(obj.get(), true);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(obj->Alpha(), 0.0f);
}

TEST_F(UiTweenTest, ATweenDiesSilentlyWithItsTarget) {
    auto obj = std::make_shared<GObject>();
    int completed = 0;
    obj->TweenScale({2.0f, 2.0f}, 1.0f)->OnComplete([&] { ++completed; });
    Advance(0.2f);
    // The test still holds the object here, so it is the disposal, not a lost reference, that has
    // to end the tween.
    obj->Dispose();
    Advance(2.0f);
    EXPECT_EQ(completed, 0);

    auto gone = std::make_shared<GObject>();
    gone->TweenRotate(90.0f, 1.0f)->OnComplete([&] { ++completed; });
    // This time the reference goes without a call to Dispose, and completion still must not run.
    gone.reset();
    Advance(2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(GTween::ActiveCount(), 0u);
}

TEST_F(UiTweenTest, AYoyoTweenGoesBackAndForthWithoutEnd) {
    auto t = GTween::To(0.0f, 100.0f, 1.0f);
    t->SetEase(EaseType::Linear).SetRepeat(-1, true);
    // One second reaches 100 and half a second back gives 50. At 2.25 s in all, the tween has
    // touched 0 at 2.0 s and is a quarter of the way up again, at 25.
    Advance(1.5f, 0.25f);
    EXPECT_NEAR(t->Value(), 50.0f, 1e-3f);  // on the way back
    Advance(0.75f, 0.25f);
    EXPECT_NEAR(t->Value(), 25.0f, 1e-3f);  // forward again
    EXPECT_TRUE(t->Alive());
    t->Kill();
    EXPECT_FALSE(t->Alive());
}

TEST_F(UiTweenTest, ACallbackMayStartAndKillTweens) {
    int second = 0;
    auto first = GTween::To(0.0f, 1.0f, 0.1f);
    first->OnComplete([&] {
        // The returned handle is dropped at once and the tween still runs to its end, unlike a
        // timed call, which would be cancelled.
        GTween::To(0.0f, 1.0f, 0.1f)->OnComplete([&] { ++second; });
        // Starting and killing happen while the step is still running callbacks, so the step has
        // to bear its set of tweens changing under it.
        GTween::Kill(first.get());
    });
    Advance(0.1f, 0.1f);
    EXPECT_EQ(second, 0);  // started inside the step: runs from the next one
    Advance(0.1f, 0.1f);
    EXPECT_EQ(second, 1);
}

TEST_F(UiTweenTest, DelayedCallsRunOnceRepeatAndCancel) {
    int once = 0;
    int repeated = 0;
    int cancelled = 0;
    auto onceTimer = Timers::CallLater(0.2f, [&] { ++once; });
    auto repeatedTimer = Timers::Add(0.1f, 3, [&] { ++repeated; });
    auto h = Timers::CallLater(0.15f, [&] { ++cancelled; });
    Advance(0.1f, 0.1f);
    // Cancelled at 0.1 s, before it is due at 0.15 s. By then the repeating call has had its first
    // run; the others follow at 0.2 and 0.3 s.
    h.Cancel();
    EXPECT_FALSE(h.Pending());
    Advance(0.1f, 0.1f);
    EXPECT_EQ(once, 1);
    Advance(1.0f, 0.1f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(cancelled, 0);
    h.Cancel();  // twice is harmless
    // Finished and cancelled calls are no longer counted although their handles are still in
    // scope.
    EXPECT_EQ(Timers::Count(), 0u);
}

TEST_F(UiTweenTest, DroppingADelayedCallsHandleCancelsItUnlessAnOwnedCallWasLetGo) {
    auto owner = std::make_shared<engine::ui::GComponent>();
    int dropped = 0;
    int replaced = 0;
    int letGo = 0;
    int unowned = 0;
    {
        // The handle dies at the closing brace, before any frame, so the call is gone long before
        // its 0.1 s.
        auto h = Timers::CallLater(0.1f, [&] { ++dropped; });
    }
    auto kept = Timers::Add(0.05f, 0, [&] { ++replaced; });
    kept = Timers::CallLater(0.1f, [] {});  // giving the handle another call cancels the first
    EXPECT_TRUE(Timers::CallLater(
                    0.1f, [&] { ++letGo; }, owner)
                    .Release());
    // Without an owner to kill it a call could outlive what it touches: it is not let go.
    engine::Log::SetStderr(false);
    EXPECT_FALSE(Timers::CallLater(0.1f, [&] { ++unowned; }).Release());
    engine::Log::SetStderr(true);
    Advance(0.3f, 0.05f);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(letGo, 1);
    EXPECT_EQ(unowned, 0);

    // A released call still dies with its owner.
    EXPECT_TRUE(Timers::CallLater(
                    0.1f, [&] { ++letGo; }, owner)
                    .Release());
    owner->Dispose();
    Advance(0.3f, 0.05f);
    EXPECT_EQ(letGo, 1);
    EXPECT_EQ(Timers::Count(), 0u);
}

TEST_F(UiTweenTest, ADelayedCallDiesWithItsOwnerAndOneAddedInsideWaits) {
    auto owner = std::make_shared<engine::ui::GComponent>();
    int owned = 0;
    int inner = 0;
    auto ownedTimer = Timers::CallLater(
        0.1f, [&] { ++owned; }, owner);
    // Declared outside the callback because a handle local to it would die when the callback
    // returns and cancel the inner call before it could run.
    engine::ScopedTimer innerTimer;
    auto outerTimer =
        Timers::CallLater(0.05f, [&] { innerTimer = Timers::CallLater(0.0f, [&] { ++inner; }); });
    owner->Dispose();
    // The outer call runs in this frame. The inner one has no delay but waits for the next update,
    // so a call that keeps adding itself cannot hold up a frame.
    Advance(0.05f, 0.05f);
    EXPECT_EQ(inner, 0);
    Advance(0.2f, 0.05f);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(owned, 0);
}

// A call made every few frames reuses the state of a finished one, but never while a handle
// still holds that state: a kept handle goes on reading "done", however many calls follow.
TEST_F(UiTweenTest, AFinishedCallsStateIsReusedOnlyOnceNoHandleHoldsIt) {
    int runs = 0;
    auto kept = Timers::CallLater(0.0f, [&] { ++runs; });
    Timers::Update(0.01f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(kept.Pending());
    for (int i = 0; i < 100; ++i) {
        // The handle ends with the loop body, which frees its state for the next round, while
        // `kept` holds its own state throughout. Were that one reused, `kept` would read as
        // pending right after the new call.
        auto next = Timers::CallLater(0.0f, [&] { ++runs; });
        EXPECT_TRUE(next.Pending()) << i;
        Timers::Update(0.01f);
        EXPECT_FALSE(next.Pending()) << i;
        EXPECT_FALSE(kept.Pending()) << i;
    }
    EXPECT_EQ(runs, 101);
    // A pending call next to reused states runs once and can still be cancelled.
    auto late = Timers::CallLater(0.05f, [&] { runs += 100; });
    auto cancelled = Timers::CallLater(0.05f, [&] { runs += 1000; });
    cancelled.Cancel();
    Timers::Update(0.1f);
    // 101 runs so far plus 100 from the late call; had the cancelled one run too, the sum would be
    // 1201.
    EXPECT_EQ(runs, 201);
}

}  // namespace
