/*
 * Drives the booted game through pausing, restarting, going home, changing the settings and
 * quitting, by taps on UI objects and the back key. The fixture boots into the saved level and
 * waits until its tiles have dropped in. The tests then compare what the player sees with the
 * spied messages and the controller's status. The message counts tell a resumed level from one
 * started again, so the order of the taps in a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "core/app/GameCoreStatus.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/IMsgResult.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Ray.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRoot.h"
#include "features/audio/SoundMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "features/settings/ExitWnd.h"
#include "features/settings/PauseMgr.h"
#include "features/settings/SettingMgr.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"
#include "support/Harness.h"

namespace {

using core::GameCoreStatus;
using core::MsgId;

// The whole game in a level from level 2 on, where the pause button shows, driven
// by real taps on the UI objects and the back key.
class E2ePause : public ::testing::Test {
protected:
    // SetUp calls this on the finished object, so a derived fixture's override decides both the
    // level stored and the level checked after the boot.
    virtual int32_t Level() const { return 2; }

    void SetUp() override {
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Store().SetInt(game::GameState::kLevelKey, Level());
        h_.Boot();
        // Watching begins before the wait below, in which the first level opens. OpenVoxa3d
        // therefore stands at 1 for a level that merely goes on and at 2 for one that was started
        // again.
        h_.Spy()
            .Watch(MsgId::Pause)
            .Watch(MsgId::Play)
            .Watch(MsgId::OpenVoxa3d)
            .Watch(MsgId::CloseVoxa3d)
            .Watch(MsgId::OpenExitWnd)
            .Watch(MsgId::ShowInterstitial);
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
        // Proves that the saved level was taken up, as several tests depend on its pause button.
        ASSERT_EQ(game::GameState::progress.level, Level());
    }

    game::GameController* Controller() const { return h_.Registry()->Find<game::GameController>(); }
    game::Voxa3dGameWnd* Window() const {
        game::GameController* c = h_.Registry() != nullptr ? Controller() : nullptr;
        return c != nullptr ? c->Window() : nullptr;
    }
    features::PauseWnd* PauseWindow() const { return h_.Registry()->Find<features::PauseMgr>()->Window(); }
    features::SettingMgr& Settings() const { return *h_.Registry()->Find<features::SettingMgr>(); }
    features::MainMgr& Main() const { return *h_.Registry()->Find<features::MainMgr>(); }
    features::MainWnd* MainWindow() const { return Main().Window(); }

    void TapAt(glm::vec2 at) {
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }
    // A tap on the middle of a UI object, in screen pixels.
    void TapUi(const std::shared_ptr<engine::ui::GObject>& obj) {
        ASSERT_NE(obj, nullptr);
        // A hidden object fails here, so each tap through this helper also checks that the player
        // could see its target.
        ASSERT_TRUE(obj->Visible());
        TapAt(engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f)));
    }
    // The path may lead through nested children, as in "_BtmPanel._CloseBtn".
    void TapIn(const core::BaseWindow& wnd, const char* path) {
        ASSERT_NE(wnd.Component(), nullptr) << path;
        auto obj = wnd.Component()->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        TapUi(obj);
    }
    // Null when the window has no component, when the path finds nothing, or when the child is not
    // a GButton.
    std::shared_ptr<engine::ui::GButton> ButtonIn(const core::BaseWindow& wnd, const char* path) const {
        return wnd.Component() != nullptr
                   ? std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChildByPath(path))
                   : nullptr;
    }
    // Asks by message and reads the answer from the result. Without an answer it gives -1, which
    // differs from both the 0 and the 1 of a switch.
    int Status(MsgId id) const {
        core::IMsgResult* r = core::MsgSender::SendNil(id);
        return r != nullptr ? r->AsInt() : -1;
    }

    // Taps the game window's pause button and waits for the pause window.
    void Pause() {
        TapIn(*Window(), "_PauseBtn");
        // The window may not exist before it is first opened, so the pointer is checked before
        // IsOpen.
        ASSERT_TRUE(h_.StepUntil([&] { return PauseWindow() != nullptr && PauseWindow()->IsOpen(); }, 60));
        // Gives the window half a second to settle before its buttons are tapped.
        h_.RunFor(0.5);
    }

    // Takes the first board tile that a tap on its screen point reaches.
    bool TapSomeTile() {
        engine::Camera* camera = engine::Camera::Main();
        for (game::Voxa3DUI* tile : Window()->Board()->Tiles()) {
            // Leaves out tiles with nothing to hit, hidden ones and those that are not idle.
            if (camera == nullptr || tile->Visual() == nullptr || !tile->IsVisible() || !tile->IsIdle()) {
                continue;
            }
            const glm::vec3 p = camera->WorldToScreenPoint(tile->Position());
            const glm::vec2 at{p.x, p.y};
            engine::RaycastHit hit;
            // The tile's position is projected to the screen and a ray is cast back through that
            // point, with the camera's own range and mask. If the hit belongs to another object,
            // something covers the tile there, and the next tile is tried.
            if (engine::Physics::Raycast(camera->ScreenPointToRay(at), hit, camera->FarClipPlane(),
                                         camera->CullingMask()) &&
                &hit.collider->GetGameObject() == tile->Visual()) {
                TapAt(at);
                // True means that a tap was sent. Whether the tile was taken is for the caller to
                // check, by the board's count or the tray. Returning at once also ends the walk
                // over tiles that the tap may have changed.
                return true;
            }
        }
        return false;
    }

    test::Harness h_{{.boot = false}};
};

class E2ePauseFirstLevel : public E2ePause {
protected:
    int32_t Level() const override { return 1; }
};

TEST_F(E2ePauseFirstLevel, ThePauseButtonIsHiddenOnTheFirstLevel) {
    auto pause = Window()->Component()->GetChild("_PauseBtn");
    // The button has to exist and be hidden, not be absent.
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->Visible());
}

TEST_F(E2ePause, ThePauseButtonStopsTheLevelAndContinueResumesIt) {
    auto online = Window()->Component()->GetChild("_OnlineTimeBtn");
    ASSERT_NE(online, nullptr);
    EXPECT_TRUE(online->Visible()) << "the online gift counts down from level 2, beside the pause button";

    // A tile on its way to the tray stops where it is while the level is paused.
    ASSERT_TRUE(TapSomeTile());
    ASSERT_EQ(Window()->Tray()->Tiles().size(), 1u);
    game::Voxa3DUI* flying = Window()->Tray()->Tiles().front();
    Pause();
    EXPECT_EQ(h_.Spy().Count(MsgId::Pause), 1);
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::STOP);
    // Without this the next check would prove nothing: a tile that had already landed would keep
    // its position anyway.
    ASSERT_TRUE(flying->IsFlying()) << "the flight outlasts the tap on the pause button";
    const glm::vec3 held = flying->Position();
    h_.RunFor(2.0);
    EXPECT_LT(glm::distance(flying->Position(), held), 1e-4f) << "time is frozen behind the pause window";
    // Taps on the board behind the window take nothing.
    const size_t onBoard = Window()->Board()->Count();
    TapAt({540, 700});
    EXPECT_EQ(Window()->Board()->Count(), onBoard);

    TapIn(*PauseWindow(), "_ContinueBtn");
    // Half a second for the window to close and the level to resume.
    h_.RunFor(0.5);
    EXPECT_FALSE(PauseWindow()->IsOpen());
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 1);
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::PLAYER);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1) << "the level goes on, it does not start again";
    EXPECT_TRUE(h_.StepUntil([&] { return !flying->IsFlying(); }, 120)) << "the tile lands after the pause";
    EXPECT_EQ(Window()->Tray()->Tiles().size(), 1u);
}

TEST_F(E2ePause, RestartStartsTheSameLevelAgain) {
    // Taken before the first tap, as the count a fresh start of the level has to reach again.
    const size_t full = Window()->Board()->Count();
    ASSERT_TRUE(TapSomeTile());
    h_.RunFor(1.0);
    // Makes sure the attempt differs from a fresh level, or the full board at the end would prove
    // no restart.
    ASSERT_EQ(Window()->Board()->Count(), full - 1);
    Pause();
    TapIn(*PauseWindow(), "_RestartBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(PauseWindow()->IsOpen());
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 0) << "restart does not resume the old attempt";
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 2);
    // The counts are compared after the new tiles have dropped in.
    ASSERT_TRUE(h_.StepUntil([&] { return !Window()->Board()->DropInPending(); }, 300));
    EXPECT_EQ(game::GameState::progress.level, Level());
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::PLAYER);
    EXPECT_EQ(Window()->Board()->Count(), full);
    EXPECT_FALSE(Window()->Tray()->HasTiles());
    EXPECT_TRUE(Window()->IsShown());
}

// Leaving the level shows the home screen; its level button starts the same level afresh.
TEST_F(E2ePause, HomeLeavesTheLevelForTheHomeScreenWherePlayStartsItAgain) {
    const size_t full = Window()->Board()->Count();
    ASSERT_TRUE(TapSomeTile());
    Pause();
    TapIn(*PauseWindow(), "_HomeBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(PauseWindow()->IsOpen());
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::Play), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::CloseVoxa3d), 1);
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(MainWindow()->IsShown());
    EXPECT_FALSE(Window()->IsShown());
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::OVER);
    // One more second gives a delayed start time to betray itself.
    h_.RunFor(1.0);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenVoxa3d), 1) << "nothing starts by itself on the home screen";

    TapIn(*MainWindow(), "_PlayBtn");
    // This wait comes first: until the new level opens, the old board may have no drop-in pending,
    // and the next wait could pass at once.
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::OpenVoxa3d) == 2; }, 60));
    ASSERT_TRUE(h_.StepUntil([&] { return !Window()->Board()->DropInPending(); }, 300));
    EXPECT_FALSE(MainWindow()->IsShown());
    EXPECT_EQ(game::GameState::progress.level, Level());
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::PLAYER);
    EXPECT_TRUE(Window()->IsShown());
    EXPECT_EQ(Window()->Board()->Count(), full);
    EXPECT_FALSE(Window()->Tray()->HasTiles());
}

// The settings window of the home screen switches sound, vibration and the language for the
// pause window too.
TEST_F(E2ePause, TheSettingsFromTheHomeScreenSwitchSoundVibrationAndLanguage) {
    // Both switches have to start on, or switching them off below would show nothing.
    ASSERT_EQ(Status(MsgId::GetSoundStatus), 1);
    ASSERT_EQ(Status(MsgId::VibratorStatus), 1);
    Pause();
    ASSERT_TRUE(ButtonIn(*PauseWindow(), "_SoundBtn")->Selected());
    EXPECT_EQ(PauseWindow()->Component()->GetChild("_SettingBtn"), nullptr)
        << "the settings belong to the home screen";
    TapIn(*PauseWindow(), "_HomeBtn");
    h_.RunFor(0.5);
    ASSERT_NE(MainWindow(), nullptr);
    ASSERT_TRUE(MainWindow()->IsShown());
    TapIn(*MainWindow(), "_SettingBtn");
    h_.RunFor(0.5);
    ASSERT_NE(Settings().Settings(), nullptr);
    // The reference is used again after the window has closed, so it relies on the window object
    // outliving its closing.
    const features::SettingWnd& settings = *Settings().Settings();
    ASSERT_TRUE(settings.IsOpen());

    // Sound and vibration off, in the managers and in the store.
    ASSERT_TRUE(ButtonIn(settings, "_SoundBtn")->Selected());
    TapIn(settings, "_SoundBtn");
    TapIn(settings, "_VibBtn");
    EXPECT_FALSE(ButtonIn(settings, "_SoundBtn")->Selected());
    EXPECT_EQ(Status(MsgId::GetSoundStatus), 0);
    EXPECT_EQ(Status(MsgId::VibratorStatus), 0);
    // The managers answer at once, while the store is read after a while, which leaves time for a
    // delayed save. The default of 1 makes a key that was never written fail the check.
    h_.RunFor(1.5);
    EXPECT_EQ(h_.Store().GetInt(features::SoundMgr::kSoundKey, 1), 0) << "the switch persists";
    EXPECT_EQ(h_.Store().GetInt("OpenVibrator", 1), 0);

    // Another language from the drop-down retitles the settings and the home screen below at once.
    TapIn(settings, "_ComBox._SwitchBtn");
    auto box = settings.Component()->GetChildAs<engine::ui::GComponent>("_ComBox");
    ASSERT_NE(box, nullptr);
    auto list = box->GetChildAs<engine::ui::GList>("_List");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Visible()) << "the drop-down opened";
    const std::string before = core::LanguageSettings::Current();
    // Picks a language other than the current one: index 0 leads to 1, and any other index, such
    // as 3, leads to 0. The list needs at least two entries.
    const int pick = core::LanguageSettings::CurrentIndex() == 0 ? 1 : 0;
    TapUi(list->GetChildAt(pick));
    EXPECT_NE(core::LanguageSettings::Current(), before);
    EXPECT_EQ(core::LanguageSettings::CurrentIndex(), pick);
    // The expected text is looked up after the switch, so it is in the new language. A missing
    // translation becomes "?", so it shows up as a mismatch with a real title.
    EXPECT_EQ(settings.Component()->GetChildByPath("_BtmPanel.title")->Text(),
              core::Localization::Get("设置！").value_or("?"));
    EXPECT_EQ(MainWindow()->Component()->GetChild("_LevelLabel")->Text(),
              core::Localization::Get("关卡[大]").value_or("?"));

    // Back to the home screen, into the level and to its pause window: the same switches and language.
    TapIn(settings, "_BtmPanel._CloseBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(settings.IsOpen());
    TapIn(*MainWindow(), "_PlayBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return !Window()->Board()->DropInPending(); }, 300));
    Pause();
    // The pause window was first opened with the sound on and in the old language, so it has to
    // take up the present state when it opens again.
    EXPECT_FALSE(ButtonIn(*PauseWindow(), "_SoundBtn")->Selected());
    EXPECT_FALSE(ButtonIn(*PauseWindow(), "_VibBtn")->Selected());
    const std::string paused = core::Localization::Get("暂停！").value_or("?");
    EXPECT_EQ(PauseWindow()->Component()->GetChildByPath("_BtmPanel.title")->Text(), paused);
    EXPECT_EQ(ButtonIn(*PauseWindow(), "_ContinueBtn")->GetChild("title")->Text(),
              core::Localization::Get("继续[大]").value_or("?"));
    TapIn(*PauseWindow(), "_ContinueBtn");
    h_.RunFor(0.5);
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::PLAYER);
    // Resuming the level does not turn the sound back on.
    EXPECT_EQ(Status(MsgId::GetSoundStatus), 0);
}

TEST_F(E2ePause, TheBackKeyAsksBeforeQuittingAndNoGoesBackToTheLevel) {
    // With the pause window up, the back key does not ask.
    Pause();
    h_.PressBack();
    h_.Step(2);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenExitWnd), 0);
    TapIn(*PauseWindow(), "_ContinueBtn");
    h_.RunFor(0.5);

    h_.PressBack();
    h_.Step(2);
    // Exactly 1 also shows that the press made during the pause was dropped and not kept for
    // later.
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenExitWnd), 1);
    h_.RunFor(0.5);
    ASSERT_NE(Main().Exit(), nullptr);
    const features::ExitWnd& exit = *Main().Exit();
    ASSERT_TRUE(exit.IsOpen());
    EXPECT_EQ(exit.Component()->GetChild("title")->Text(),
              core::Localization::Get("您要退出游戏吗？").value_or("?"));
    // A second press while it asks opens nothing more.
    h_.PressBack();
    h_.Step(2);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenExitWnd), 1);

    // Earlier steps may have asked for ads, so the test measures the increase and not a total.
    const int ads = h_.Spy().Count(MsgId::ShowInterstitial);
    TapIn(exit, "NOBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(exit.IsOpen());
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), ads + 1);
    // Choosing no asks for an interstitial as well, but the app stays.
    EXPECT_FALSE(h_.App().QuitRequested());
    EXPECT_EQ(Controller()->Status(), GameCoreStatus::PLAYER);
    EXPECT_TRUE(Window()->IsShown());
    EXPECT_TRUE(TapSomeTile()) << "the level takes taps again";
}

TEST_F(E2ePause, YesInTheExitWindowEndsTheApp) {
    h_.PressBack();
    h_.Step(2);
    h_.RunFor(0.5);
    ASSERT_NE(Main().Exit(), nullptr);
    // Opening the window does not yet quit: that takes the choice.
    EXPECT_FALSE(h_.App().QuitRequested());
    const int ads = h_.Spy().Count(MsgId::ShowInterstitial);
    TapIn(*Main().Exit(), "OKBtn");
    // No time is run after the tap, so the choice, the ad request and the quit all have to happen
    // within the two frames of the tap itself.
    EXPECT_TRUE(Main().Exit()->QuitChosen());
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowInterstitial), ads + 1) << "an interstitial before quitting";
    EXPECT_TRUE(h_.App().QuitRequested());
}

}  // namespace
