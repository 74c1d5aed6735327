#include <gtest/gtest.h>

#include "core/bus/MsgHandler.h"
#include "core/bus/MsgId.h"
#include "core/time/TimeMgr.h"
#include "engine/time/Time.h"
#include "services/fx/AutoBrightness.h"
#include "support/Harness.h"
#include "support/HostRecord.h"

namespace {

using services::AutoBrightness;

// The booted game, whose root script puts the dimmer on the root object; 0.1 s frames.
class FxAutoBrightness : public ::testing::Test {
protected:
    static test::HarnessOptions Options() {
        test::HarnessOptions o;
        o.frameSeconds = 0.1;
        return o;
    }
    FxAutoBrightness() : h_(Options()) {
        dimmer_ = h_.Root().GetComponent<AutoBrightness>();
        EXPECT_NE(dimmer_, nullptr) << "the root script adds the dimmer at start";
        h_.Spy().Watch(core::MsgId::OpenStopWnd).Watch(core::MsgId::UmengLog);
    }

    test::Harness h_;
    AutoBrightness* dimmer_ = nullptr;
};

TEST_F(FxAutoBrightness, FourMinutesWithoutATouchDimTheScreenOnceAndOpenTheStopWindow) {
    h_.RunFor(239.0);
    EXPECT_FALSE(dimmer_->Dimmed());
    EXPECT_TRUE(test::HostBrightness().empty());
    h_.RunFor(1.5);
    ASSERT_TRUE(dimmer_->Dimmed());
    ASSERT_EQ(test::HostBrightness().size(), 1u);
    EXPECT_FLOAT_EQ(test::HostBrightness()[0], 0.01f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 0);
    EXPECT_EQ(h_.Spy().Count(core::MsgId::OpenStopWnd), 1);
    bool logged = false;
    for (const auto& seen : h_.Spy().All()) {
        logged = logged || (seen.id == core::MsgId::UmengLog && seen.text == "Brightness" &&
                            seen.text2 == "触发降低屏幕亮度");
    }
    EXPECT_TRUE(logged);
    // Dimmed, it does not fire again while nobody touches.
    h_.RunFor(300.0);
    EXPECT_EQ(test::HostBrightness().size(), 1u);
    EXPECT_EQ(h_.Spy().Count(core::MsgId::OpenStopWnd), 1);
}

TEST_F(FxAutoBrightness, ATouchWhileDimmedRestoresTheSystemBrightnessAtOnceAndRestartsTheCount) {
    h_.RunFor(241.0);
    ASSERT_TRUE(dimmer_->Dimmed());
    h_.Press({540, 960});
    h_.Step();
    EXPECT_FALSE(dimmer_->Dimmed());
    ASSERT_EQ(test::HostBrightness().size(), 2u);
    EXPECT_FLOAT_EQ(test::HostBrightness()[1], -1.0f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), engine::Time::RefreshRate());
    EXPECT_FLOAT_EQ(dimmer_->IdleTime(), 0.0f);
    h_.Release({540, 960});
    h_.Step(2);
    EXPECT_EQ(test::HostBrightness().size(), 2u) << "a touch while bright changes nothing";

    // The count starts over from the touch once the player has continued: the stop
    // window gives game time back when it closes.
    ASSERT_NE(core::TimeMgr::Instance, nullptr);
    core::TimeMgr::Instance->TimeSp = 1.0f;
    h_.RunFor(239.0);
    EXPECT_FALSE(dimmer_->Dimmed());
    h_.RunFor(2.0);
    EXPECT_TRUE(dimmer_->Dimmed());
    EXPECT_EQ(h_.Spy().Count(core::MsgId::OpenStopWnd), 2);
}

TEST_F(FxAutoBrightness, TheStopWindowsFrozenTimeHoldsTheCountUntilThePlayerContinues) {
    // The stop window freezes game time while it is up, as the real one does.
    struct StopWindow : core::MsgHandler {
        StopWindow() {
            Listen(core::MsgId::OpenStopWnd, [](core::IMsg&) -> core::IMsgResult* {
                core::TimeMgr::Instance->TimeSp = 0.0f;
                return nullptr;
            });
        }
    };
    auto stop = core::MsgHandler::Create<StopWindow>();
    ASSERT_NE(core::TimeMgr::Instance, nullptr);

    h_.RunFor(241.0);
    ASSERT_TRUE(dimmer_->Dimmed());
    // The touch check runs on frozen time too: the screen comes back at once.
    h_.Press({10, 10});
    h_.Step();
    h_.Release({10, 10});
    h_.Step();
    EXPECT_FALSE(dimmer_->Dimmed());
    ASSERT_EQ(test::HostBrightness().size(), 2u);
    // The player walks away from the open stop window: nothing more happens.
    h_.RunFor(600.0);
    EXPECT_FALSE(dimmer_->Dimmed());
    EXPECT_EQ(test::HostBrightness().size(), 2u);
    EXPECT_EQ(h_.Spy().Count(core::MsgId::OpenStopWnd), 1);

    // Continued, the count runs again from where the touch left it.
    core::TimeMgr::Instance->TimeSp = 1.0f;
    h_.RunFor(239.0);
    EXPECT_FALSE(dimmer_->Dimmed());
    h_.RunFor(2.0);
    EXPECT_TRUE(dimmer_->Dimmed());
    EXPECT_EQ(h_.Spy().Count(core::MsgId::OpenStopWnd), 2);
    stop.reset();
}

TEST_F(FxAutoBrightness, ALongStallCountsAsOneShortStep) {
    h_.RunFor(10.0);
    // The app comes back after ten minutes in the background: one frame, one short step.
    h_.Clock().Advance(600.0);
    h_.Step();
    EXPECT_FALSE(dimmer_->Dimmed());
    EXPECT_LT(dimmer_->IdleTime(), 11.0f);
}

TEST(FxAutoBrightnessInstall, TheRootScriptAddsTheDimmerWhenInstalled) {
    test::HarnessOptions o;
    o.boot = false;
    test::Harness h(o);
    AutoBrightness::InstallOnRootScript();
    h.Boot();
    EXPECT_NE(h.Root().GetComponent<AutoBrightness>(), nullptr);
}

}  // namespace
