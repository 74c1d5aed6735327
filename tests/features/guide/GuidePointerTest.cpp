/*
 * Plays the guide pointer's tap and swipe demonstrations frame by frame and checks position,
 * animation, ripple and callback at chosen moments. A tap runs in phases: a 0.3 s approach, the
 * animation of its kind, then the ripple and the callback. The package below fixes the animation
 * lengths, so a test can stop inside a given phase by running a known time. HideGuide may come in
 * any phase; it parks the pointer at (-5000, -5000) and the steps still waiting must not happen.
 * The pointer and the UI root are shared static state, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/AppParam.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"
#include "features/guide/GuidePointer.h"

namespace {

using features::GuidePointer;

// The pointer with three tap animations of known lengths (0.4, 0.4 and 0.5 s) and
// the ripple with a 0.3 s "show".
constexpr const char* kPackage = R"({
  "name": "UtilsPkg",
  "components": {
    "Guide": {
      "size": [80, 100],
      "children": [{"type": "graph", "name": "hand", "size": [60, 80], "shape": "rect"}],
      "transitions": [
        {"name": "play1", "items": [{"time": 0, "target": "hand", "type": "scale",
          "tween": {"from": [1, 1], "to": [0.8, 0.8], "duration": 0.4}}]},
        {"name": "play2", "items": [{"time": 0, "target": "hand", "type": "scale",
          "tween": {"from": [1, 1], "to": [0.7, 0.7], "duration": 0.4}}]},
        {"name": "play3", "items": [{"time": 0, "target": "hand", "type": "alpha",
          "tween": {"from": 1, "to": 0.5, "duration": 0.5}}]}
      ]
    },
    "fasan": {
      "size": [100, 100],
      "children": [{"type": "graph", "name": "ring", "size": [100, 100], "shape": "ellipse"}],
      "transitions": [
        {"name": "show", "items": [{"time": 0, "target": "ring", "type": "scale",
          "tween": {"from": [0.2, 0.2], "to": [1.2, 1.2], "duration": 0.3}}]}
      ]
    }
  }
})";

class GuidePointerTest : public ::testing::Test {
protected:
    // The reset comes first, so that the package put in memory after it is there whatever the
    // reset clears.
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Assets::SetMemoryFile("UI/UtilsPkg", kPackage);
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }

    // Frames of 1/100 s (exact in the sums that matter here).
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. The float 0.35 times 100 can fall just under 35,
        // and a plain cast would then run 34 frames.
        const int frames = static_cast<int>(seconds * 100.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::ui::GRoot::Inst().Update(0.01f);
        }
    }
    // Needs an existing pointer, so a test calls it after an OnTouch with at least one tap.
    static engine::ui::Transition* Tap(const char* name) {
        return GuidePointer::Pointer()->GetTransition(name);
    }
    // The ripple may not exist yet when no tap has finished, so null counts as not showing.
    static bool RippleShowing() {
        return GuidePointer::Ripple() != nullptr && GuidePointer::Ripple()->GetTransition("show")->Playing();
    }
};

TEST_F(GuidePointerTest, NoTapsDoNothingAndKeepTheGuideHidden) {
    GuidePointer::HideGuide();
    // With a count of 0 the call returns without creating the pointer or lifting the hidden state.
    GuidePointer::OnTouch({200, 300}, nullptr, 0, 1);
    EXPECT_TRUE(GuidePointer::Hidden());
    EXPECT_EQ(GuidePointer::Pointer(), nullptr);
}

TEST_F(GuidePointerTest, TapsRepeatWithARippleAndACallbackEach) {
    int calls = 0;
    GuidePointer::OnTouch(
        {200, 300}, [&] { ++calls; }, 2, 2);
    auto* pointer = GuidePointer::Pointer();
    ASSERT_NE(pointer, nullptr);
    // The pointer lies on the top layer over the very control it points at, so it must not catch
    // the player's touch itself.
    EXPECT_FALSE(pointer->Touchable());
    EXPECT_EQ(pointer->RenderLayer(), core::AppParam::UITopLayer);
    EXPECT_EQ(pointer->Parent(), &engine::ui::GRoot::Inst());
    // Just created: it starts on the point instead of gliding in.
    EXPECT_EQ(pointer->Position(), glm::vec2(200, 300));

    // At 0.35 s the approach is over and play2, which lasts until 0.7 s, is running. At 0.75 s it
    // has ended, which brings the first callback and starts the 0.3 s ripple.
    Run(0.35f);
    EXPECT_TRUE(Tap("play2")->Playing());
    EXPECT_EQ(calls, 0);
    Run(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(RippleShowing());
    EXPECT_EQ(GuidePointer::Ripple()->Position(), glm::vec2(200, 300));
    // The repetition uses "play1".
    Run(0.35f);
    EXPECT_TRUE(Tap("play1")->Playing());
    // More than enough time for the second tap to end. The count staying at 2 also shows that no
    // third tap follows.
    Run(2.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(GuidePointerTest, TheThirdKindCallsBackAFifthOfASecondAfterItsAnimation) {
    int calls = 0;
    // Kind 7 has no animation of its own and uses play3, as kind 3 does.
    GuidePointer::OnTouch(
        {100, 100}, [&] { ++calls; }, 1, 7);
    // Play3 runs from 0.3 to 0.8 s. At 0.85 s the ripple already shows but the callback is still
    // waiting; it is due at 1.0 s and has come by 1.10 s.
    Run(0.35f);
    EXPECT_TRUE(Tap("play3")->Playing());
    Run(0.5f);
    EXPECT_FALSE(Tap("play3")->Playing());
    EXPECT_TRUE(RippleShowing());
    EXPECT_EQ(calls, 0);
    Run(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GuidePointerTest, HidingDuringTheApproachCancelsEveryPendingStep) {
    int calls = 0;
    GuidePointer::OnTouch(
        {100, 100}, [&] { ++calls; }, 1, 1);
    GuidePointer::HideGuide();  // the pointer exists but is still gliding in
    // A request for no taps right after a hide must not bring the guide back. Its callback adds
    // 100, so a wrong total would tell which of the two callbacks ran.
    GuidePointer::OnTouch(
        {400, 500}, [&] { calls += 100; }, 0, 1);
    GuidePointer::HideGuide();
    EXPECT_EQ(GuidePointer::Pointer()->Position(), glm::vec2(-5000, -5000));
    // Longer than the approach, play1 and the ripple together, so a step left pending would show
    // in the checks below.
    Run(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tap("play1")->Playing());
    EXPECT_FALSE(RippleShowing());
    EXPECT_EQ(GuidePointer::Pointer()->Position(), glm::vec2(-5000, -5000));
}

TEST_F(GuidePointerTest, HidingDuringTheThirdKindsWaitDropsTheCallback) {
    int calls = 0;
    GuidePointer::OnTouch(
        {100, 100}, [&] { ++calls; }, 3, 3);
    Run(0.9f);  // approach and play3 done, the 0.2 s wait running
    // The callback is due 0.1 s from now, and two of the three taps are still to come. The hide
    // has to drop them all.
    GuidePointer::HideGuide();
    Run(3.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(GuidePointerTest, AHideStopsTheFirstAndThirdTapButLetsTheSecondFinishWithoutItsStep) {
    struct Case {
        int32_t kind;
        const char* animation;
        bool keepsPlaying;
    };
    const Case cases[] = {{1, "play1", false}, {2, "play2", true}, {3, "play3", false}};
    for (const Case& c : cases) {
        // Each case starts from fresh state; otherwise the play2 that is left running in the
        // second case could reach into the third.
        GuidePointer::ResetForTests();
        int calls = 0;
        GuidePointer::OnTouch(
            {100, 100}, [&] { ++calls; }, 5, c.kind);
        // All three kinds start their animation at 0.3 s, so 0.45 s is 0.15 s into it, well before
        // the shortest ends at 0.7 s.
        Run(0.45f);
        ASSERT_TRUE(Tap(c.animation)->Playing()) << c.animation;
        GuidePointer::HideGuide();
        EXPECT_EQ(Tap(c.animation)->Playing(), c.keepsPlaying) << c.animation;
        // Time for the surviving play2 to end. Its end must not call back, show a ripple or move
        // the pointer from its parking place.
        Run(3.0f);
        EXPECT_EQ(calls, 0) << c.animation;
        EXPECT_FALSE(RippleShowing()) << c.animation;
        EXPECT_EQ(GuidePointer::Pointer()->Position(), glm::vec2(-5000, -5000)) << c.animation;
    }
}

TEST_F(GuidePointerTest, AForcedSwipeRunsUntilHiddenAndDoesNotResume) {
    GuidePointer::HideGuide();
    const glm::vec2 start(210, 640), end(510, 640);
    // The fifth argument forces the start although the guide was hidden just before. The call
    // further down passes false and is ignored for that reason.
    GuidePointer::OnTouchMove(start, end, 1.0f, 9999, true, 1);
    EXPECT_FALSE(GuidePointer::Hidden());
    int arrivals = 0;
    bool wasAtEnd = false;
    // 600 single frames make 6 s, and a round takes about 1.7 s, which leaves room for three
    // arrivals; two are enough to prove the repetition. An arrival is counted when the pointer
    // reaches the end point, not for each frame it rests there.
    for (int i = 0; i < 600; ++i) {
        Run(0.01f);
        const bool atEnd = GuidePointer::Pointer()->Position() == end;
        arrivals += atEnd && !wasAtEnd ? 1 : 0;
        wasAtEnd = atEnd;
    }
    EXPECT_GE(arrivals, 2) << "each round: glide 0.3 s, tap 0.4 s, swipe 1 s";

    GuidePointer::HideGuide();
    Run(5.0f);
    EXPECT_EQ(GuidePointer::Pointer()->Position(), glm::vec2(-5000, -5000));
    // Unforced, a hidden guide does not start.
    GuidePointer::OnTouchMove(start, end, 1.0f, 9999, false, 1);
    Run(2.0f);
    EXPECT_EQ(GuidePointer::Pointer()->Position(), glm::vec2(-5000, -5000));
}

TEST_F(GuidePointerTest, TheFirstDemonstrationAfterAHideStartsOnItsPoint) {
    GuidePointer::OnTouch({100, 100}, nullptr, 1, 1);
    Run(2.0f);
    GuidePointer::HideGuide();
    GuidePointer::OnTouch({300, 700}, nullptr, 1, 1);
    // Checked before a frame has run: the pointer was parked far off screen, and gliding in from
    // there would still show it near (-5000, -5000).
    EXPECT_EQ(GuidePointer::Pointer()->Position(), glm::vec2(300, 700));
    EXPECT_FALSE(GuidePointer::Hidden());
}

TEST_F(GuidePointerTest, ANewUiRootGetsANewPointer) {
    GuidePointer::OnTouch({100, 100}, nullptr, 1, 1);
    // Held so the new pointer cannot take the old one's address.
    std::shared_ptr<engine::ui::GObject> old = GuidePointer::Pointer()->shared_from_this();
    engine::ui::GRoot::ResetForTests();  // disposes everything on the old root
    // GuidePointer may still remember the disposed pointer here. The hide has to cope with that,
    // and the next OnTouch must build a new one instead of using the old.
    GuidePointer::HideGuide();
    int calls = 0;
    GuidePointer::OnTouch(
        {200, 200}, [&] { ++calls; }, 1, 1);
    ASSERT_NE(GuidePointer::Pointer(), nullptr);
    EXPECT_NE(GuidePointer::Pointer(), old.get());
    EXPECT_TRUE(old->IsDisposed());
    EXPECT_FALSE(GuidePointer::Pointer()->IsDisposed());
    EXPECT_EQ(GuidePointer::Pointer()->Parent(), &engine::ui::GRoot::Inst());
    // Run updates the current root, so the callback arrives only if the new pointer's steps are
    // tied to that root.
    Run(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GuidePointerTest, WithoutThePackageItemsTheGuideStaysAbsent) {
    // Dropping the loaded packages first keeps an earlier copy from supplying the components that
    // the replacement lacks.
    engine::ui::UIPackage::ResetForTests();
    engine::Assets::SetMemoryFile("UI/UtilsPkg", R"({"name": "UtilsPkg", "components": {}})");
    GuidePointer::OnTouch({100, 100}, nullptr, 3, 1);
    GuidePointer::ShowRipple({5, 5});
    GuidePointer::HideGuide();
    EXPECT_EQ(GuidePointer::Pointer(), nullptr);
    // The frames show that none of the three calls left a step behind that would reach for the
    // absent pointer or ripple.
    Run(1.0f);
}

}  // namespace
