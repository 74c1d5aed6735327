/*
 * Drives the pause window of the booted game by firing its buttons' clicks, then judges the
 * outcome by the messages a spy has counted: resume, restart, home, interstitial. The fixture
 * brings the game to its level scene, opens the window and clears the spy, so the counts belong to
 * the test alone. Clicks skip the touch input, and the outcome is read after half a second of
 * play. Further tests cover the sound and vibration switches, the base window, and a flash that
 * depends on the system version.
 */
#include <gtest/gtest.h>

#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/WindowManager.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "features/settings/PauseMgr.h"
#include "game/board/GameScene.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using features::PauseChoice;

// The booted game in its level scene with the pause window opened as the game core
// opens it when it pauses.
class PauseFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        // Watching starts before the window opens; a message that is not listed here is not
        // counted, so a test with other needs adds its own.
        h_.Spy()
            .Watch(MsgId::Play)
            .Watch(MsgId::OpenVoxa3d)
            .Watch(MsgId::CloseVoxa3d)
            .Watch(MsgId::LaunchClose)
            .Watch(MsgId::LaunchRestart)
            .Watch(MsgId::ShowInterstitial);
        auto* mgr = h_.Registry()->Find<features::PauseMgr>();
        ASSERT_NE(mgr, nullptr) << "the pause manager is one of the game managers";
        core::MsgSender::SendInt(MsgId::OpenPauseWnd, 1);
        wnd_ = mgr->Window();
        ASSERT_NE(wnd_, nullptr);
        ASSERT_TRUE(wnd_->IsOpen());
        // Lets the opening settle before anything is clicked; the counts it left are then wiped,
        // so that a test starts from 0.
        h_.RunFor(0.5);
        h_.Spy().Clear();
    }
    // Null for a missing button, which one test uses to show that a button is absent.
    std::shared_ptr<engine::ui::GButton> Button(const char* name) {
        auto com = wnd_->Component();
        return com != nullptr ? com->GetChildAs<engine::ui::GButton>(name) : nullptr;
    }
    void Click(const char* name) {
        auto b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        b->FireClick();
    }

    test::Harness h_;
    // Owned by the manager and used again after the window closes and reopens, so the choice left
    // from one showing must be reset for the next.
    features::PauseWnd* wnd_ = nullptr;
};

TEST_F(PauseFlow, ContinueResumesTheGame) {
    EXPECT_EQ(wnd_->choice, PauseChoice::None);
    Click("_ContinueBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(wnd_->IsOpen());
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 0);
}

// The window has no exit animation, so Close() destroys it at once: the choice must
// be made before, or the game would resume instead of restarting or going home.
TEST_F(PauseFlow, RestartAndHomeActOnTheChoiceNotResume) {
    Click("_RestartBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(wnd_->IsOpen());
    // The count that matters: a choice made too late would show up here as 1.
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1) << "the level starts again";

    // Cleared so that the 0 expected below for OpenVoxa3d is not spoiled by the restart just
    // counted.
    h_.Spy().Clear();
    core::MsgSender::SendInt(MsgId::OpenPauseWnd, 1);
    h_.RunFor(0.5);
    ASSERT_TRUE(wnd_->IsOpen());
    EXPECT_EQ(wnd_->choice, PauseChoice::None) << "each showing starts without a choice";
    Click("_HomeBtn");
    h_.RunFor(0.5);
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::CloseVoxa3d), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::LaunchClose), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 0);
}

TEST_F(PauseFlow, TheSwitchesShowAndChangeTheSoundAndVibration) {
    auto sound = Button("_SoundBtn");
    auto vib = Button("_VibBtn");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(vib, nullptr);
    EXPECT_TRUE(sound->Selected());
    EXPECT_TRUE(vib->Selected());
    EXPECT_EQ(Button("_MusicBtn"), nullptr) << "the game's own pause window has no music switch";
    sound->FireClick();
    vib->FireClick();
    // Asked over the bus, so this checks the setting itself and not just the look of the switch.
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::GetSoundStatus)->AsInt(), 0);
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::VibratorStatus)->AsInt(), 0);

    // Shown again, the switches read the new state.
    Click("_ContinueBtn");
    h_.RunFor(0.5);
    core::MsgSender::SendInt(MsgId::OpenPauseWnd, 1);
    h_.RunFor(0.5);
    EXPECT_FALSE(Button("_SoundBtn")->Selected());
    EXPECT_FALSE(Button("_VibBtn")->Selected());
}

// The base pause window of the framework: with the music switch and the leaderboard
// button, and its own restart and home actions.
TEST_F(PauseFlow, TheBasePauseWindowWiresMusicAndLeaderboardAndLaunchesItsActions) {
    h_.Spy().Watch(MsgId::OpenSourcePhb).Watch(MsgId::SwitchBgSoundStatus);
    // Built directly, not through the manager, whose own window is still open from SetUp. Buttons
    // are therefore looked up in this window's component and not with Click.
    features::PauseWnd base;
    base.Open();
    h_.RunFor(0.5);
    ASSERT_TRUE(base.IsOpen());
    auto com = base.Component();
    auto music = com->GetChildAs<engine::ui::GButton>("_MusicBtn");
    ASSERT_NE(music, nullptr);
    // Compared with the current setting, so the check holds whether music starts on or off.
    EXPECT_EQ(music->Selected(), core::MsgSender::SendNil(MsgId::GetBgSoundStatus)->AsInt() == 1);
    music->FireClick();
    EXPECT_EQ(h_.Spy().Count(MsgId::SwitchBgSoundStatus), 1);
    com->GetChildAs<engine::ui::GButton>("_PhbBtn")->FireClick();
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenSourcePhb), 1);
    com->GetChildAs<engine::ui::GButton>("_RestartBtn")->FireClick();
    h_.RunFor(0.5);
    EXPECT_EQ(h_.Spy().Count(MsgId::LaunchRestart), 1);
    // The base window's restart sends LaunchRestart; the game's own window sends OpenVoxa3d in its
    // place.
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 0);
}

// The continue button's light sweep needs an OS of version 24 or later.
TEST(PauseFlash, TheContinueButtonFlashesOnlyOnANewEnoughOs) {
    // A new harness for each version, so that nothing known from the first run reaches the second.
    // 23 is the last version without the flash and 24 the first with it.
    for (const char* version : {"23", "24"}) {
        test::Harness h;
        ASSERT_TRUE(
            h.StepUntil([&h] { return h.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        // The host reports its version as text, and does so before the window opens, so the window
        // can take it into account when it is built.
        h.HostCall("ResultOsVersion", std::string(version));
        h.Step();
        core::MsgSender::SendInt(MsgId::OpenPauseWnd, 1);
        features::PauseWnd* wnd = h.Registry()->Find<features::PauseMgr>()->Window();
        ASSERT_NE(wnd, nullptr);
        auto image = std::dynamic_pointer_cast<engine::ui::GImage>(
            wnd->Component()->GetChildByPath("_ContinueBtn.bgimg"));
        ASSERT_NE(image, nullptr);
        const engine::ui::FlashParams* flash = image->Flash();
        if (std::string(version) == "23") {
            EXPECT_EQ(flash, nullptr);
        } else {
            ASSERT_NE(flash, nullptr);
            EXPECT_FLOAT_EQ(flash->angle, 135.0f);
            EXPECT_FLOAT_EQ(flash->width, 0.05f);
            EXPECT_FLOAT_EQ(flash->loopTime, 3.3f);
            EXPECT_FLOAT_EQ(flash->interval, 3.0f);
        }
    }
}

}  // namespace
