/*
 * Follows a launch from the splash window to the running level and checks that the game is started
 * once and not again. When the splash's animation is over and the tables report ready, InitMgrCtrl
 * and OpenMain go out in the same frame; the scene switches at that frame's end, and about 0.1 s
 * later AutoOpenWnd follows and the splash closes. The spy counts these messages, which tells a
 * missing start from a repeated one. Further tests hold the tables back, open the splash a second
 * time, and break its package.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app/AppParam.h"
#include "core/app/MainScript.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgSender.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/WindowManager.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/UIPackage.h"
#include "features/home/SplashMgr.h"
#include "features/home/SplashWnd.h"
#include "game/board/BoardRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/play/GameController.h"
#include "game/play/Voxa3dGameWnd.h"
#include "support/Harness.h"
#include "support/HostRecord.h"

namespace {

using core::MsgId;

// Answers GetTableStatus after the real table manager, so its answer is the one read.
class TableGate : public core::MsgHandler {
public:
    // The lambda reads open at each question, so flipping it takes effect at the next one without
    // listening again.
    TableGate() {
        Listen(MsgId::GetTableStatus, [this](core::IMsg&) { return core::MsgRstBool::Get(open); });
    }
    bool open = false;
};

// Null as long as the registry, the manager or its window is absent, so the tests check the result
// before using it.
features::SplashWnd* Splash(test::Harness& h) {
    auto* mgr = h.Registry() != nullptr ? h.Registry()->Find<features::SplashMgr>() : nullptr;
    return mgr != nullptr ? mgr->Window() : nullptr;
}

int PkgNameLogs(test::Harness& h) {
    int n = 0;
    for (const auto& seen : h.Spy().All()) {
        // UmengLog carries other analytics events too, so the text is compared as well as the id.
        n += seen.id == MsgId::UmengLog && seen.text == "PkgName" ? 1 : 0;
    }
    return n;
}

class E2eSplash : public ::testing::Test {
protected:
    void SetUp() override {
        // Watched before any frame is stepped here, so that messages sent as early as the splash's
        // opening are counted.
        h_.Spy()
            .Watch(MsgId::InitMgrCtrl)
            .Watch(MsgId::OpenMain)
            .Watch(MsgId::AutoOpenWnd)
            .Watch(MsgId::UmengLog);
        ASSERT_TRUE(h_.StepUntil([] { return core::MainScript::OpenSplashCount() == 1; }, 30));
    }

    test::Harness h_;
};

TEST_F(E2eSplash, FromTheSplashToTheGameScene) {
    features::SplashWnd* splash = Splash(h_);
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->IsShown());
    EXPECT_TRUE(core::WindowManager::Instance->Contains(*splash));
    EXPECT_EQ(splash->Component()->RenderLayer(), core::AppParam::UITopLayer);
    // The package is loaded while the splash is up; the same lookup must give null once it has
    // closed.
    EXPECT_NE(engine::ui::UIPackage::GetByName("SplashWnd"), nullptr);
    // The splash counted this launch once; the first launches show no open-app ad.
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt("OpenScreenNum", 0), 1);
    EXPECT_EQ(test::HostAdOpenCalls(), std::vector<bool>{false});
    auto label = splash->Component()->GetChildByPath("_Stage._LoadingLabel");
    ASSERT_NE(label, nullptr);
    // A missing translation becomes "?" and fails the comparison; the check after it rules out a
    // label and a translation that are both empty.
    EXPECT_EQ(label->Text(), core::Localization::Get("加载中...").value_or("?"));
    EXPECT_FALSE(label->Text().empty());

    // Nothing starts while the "show" animation plays.
    int frames = 0;
    ASSERT_TRUE(h_.StepUntil(
        [&] {
            ++frames;
            return h_.Spy().Count(MsgId::InitMgrCtrl) > 0;
        },
        180));
    // A lower bound with some slack: at 60 frames a second, 0.8 s is 48 frames and 45 frames are
    // 0.75 s.
    EXPECT_GE(frames, 45);  // about 0.8 s of frames
    EXPECT_EQ(h_.Spy().Count(MsgId::InitMgrCtrl), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), 1);
    // The start comes in two parts: the managers and the main message now, the launch windows only
    // after the short delay checked below.
    EXPECT_EQ(h_.Spy().Count(MsgId::AutoOpenWnd), 0);
    EXPECT_GT(h_.Registry()->GameCount(), 0u);
    EXPECT_TRUE(splash->IsOpen());

    // The scene switch lands at the end of the frame that asked for it.
    h_.Step();
    EXPECT_EQ(h_.App().GetScene().ActiveIndex(), game::GameScene::kIndex);
    engine::GameObject* boxRoot = h_.App().GetScene().Find(game::GameScene::kBoardRootName);
    ASSERT_NE(boxRoot, nullptr);
    // The saved level starts on it as soon as the scene stands.
    auto* controller = h_.Registry()->Find<game::GameController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Window(), nullptr);
    ASSERT_NE(controller->Window()->Board(), nullptr);
    // Compared by address: the board must use the very object found in the new scene.
    EXPECT_EQ(controller->Window()->Board()->RootTransform(), &boxRoot->GetTransform());
    EXPECT_GT(controller->Window()->Board()->Count(), 0u);
    game::CameraCenter* rig = game::GameScene::Rig(h_.App().GetScene());
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->GameCamera, nullptr);
    EXPECT_EQ(rig->GameCamera, engine::Camera::Main());
    ASSERT_NE(rig->FlyBox, nullptr);
    // The layers are split between the two cameras, so FlyBoxLayer is left to FlyBox; if
    // GameCamera saw it as well, its objects would be drawn by both.
    EXPECT_TRUE(rig->FlyBox->SeesLayer(core::AppParam::FlyBoxLayer));
    EXPECT_FALSE(rig->FlyBox->SeesLayer(core::AppParam::DefaultLayer));
    EXPECT_FALSE(rig->GameCamera->SeesLayer(core::AppParam::FlyBoxLayer));
    EXPECT_TRUE(splash->IsOpen());
    EXPECT_EQ(PkgNameLogs(h_), 0);

    // 0.1 s after the start: the launch windows are asked for and the splash is gone with its package.
    h_.RunFor(0.12);
    EXPECT_EQ(h_.Spy().Count(MsgId::AutoOpenWnd), 1);
    // The window object outlives its closing, so the pointer taken at the start can still be
    // asked.
    EXPECT_FALSE(splash->IsOpen());
    EXPECT_FALSE(core::WindowManager::Instance->Contains(*splash));
    EXPECT_EQ(engine::ui::UIPackage::GetByName("SplashWnd"), nullptr);
    EXPECT_EQ(PkgNameLogs(h_), 1);

    // Two more seconds of frames would bring out a start that repeats itself.
    h_.RunFor(2.0);
    EXPECT_EQ(h_.Spy().Count(MsgId::InitMgrCtrl), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::AutoOpenWnd), 1);
    EXPECT_EQ(PkgNameLogs(h_), 1);
}

TEST_F(E2eSplash, WaitsForTheTablesAfterItsAnimation) {
    auto gate = core::MsgHandler::Create<TableGate>();
    features::SplashWnd* splash = Splash(h_);
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(h_.StepUntil([&] { return splash->Ready(); }, 180));
    // A full second after the animation, with the tables still reported as not ready: Ready alone
    // must not start the game.
    h_.RunFor(1.0);
    EXPECT_EQ(h_.Spy().Count(MsgId::InitMgrCtrl), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), 0);
    EXPECT_TRUE(splash->IsShown());

    gate->open = true;
    h_.Step();
    EXPECT_EQ(h_.Spy().Count(MsgId::InitMgrCtrl), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), 1);
    // Ready is false again after the start, so the frames until the splash closes do not meet the
    // condition a second time.
    EXPECT_FALSE(splash->Ready());
    h_.RunFor(0.2);
    EXPECT_EQ(h_.Spy().Count(MsgId::AutoOpenWnd), 1);
    EXPECT_FALSE(splash->IsOpen());
}

TEST_F(E2eSplash, OpenedAgainAfterTheStartItStartsNothingTwice) {
    // AutoOpenWnd is the last message of the first start, so a count above one further down can
    // only come from the second opening.
    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::AutoOpenWnd) == 1; }, 240));
    features::SplashWnd* splash = Splash(h_);
    ASSERT_NE(splash, nullptr);
    ASSERT_FALSE(splash->IsOpen());

    core::IMsgResult* answer = core::MsgSender::SendNil(MsgId::OpenSplash);
    ASSERT_NE(answer, nullptr);
    // The answer is false although the window is shown, so it does not mean that the opening
    // failed.
    EXPECT_FALSE(answer->AsBool());
    EXPECT_TRUE(splash->IsShown());
    // It plays its animation and closes itself; the game is not started again.
    ASSERT_TRUE(h_.StepUntil([&] { return !splash->IsOpen(); }, 240));
    h_.RunFor(0.5);
    EXPECT_EQ(h_.Spy().Count(MsgId::InitMgrCtrl), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), 1);
    EXPECT_EQ(h_.Spy().Count(MsgId::AutoOpenWnd), 1);
    // One entry for each closing of the splash: the launch's and this one. Unlike the start
    // messages, this log is repeated.
    EXPECT_EQ(PkgNameLogs(h_), 2);
}

}  // namespace

namespace {

TEST(E2eSplashBroken, ASplashThatCannotBeShownStillStartsTheGame) {
    test::Harness h({.boot = false});
    // Set before Boot, so the broken text is already in place when the splash asks for its
    // package.
    engine::Assets::SetMemoryFile("UI/SplashWnd", "{ not a package");
    // The broken package is expected to log errors; they are kept off stderr until the splash has
    // been tried.
    engine::Log::SetStderr(false);
    h.Boot();
    h.Spy().Watch(MsgId::InitMgrCtrl).Watch(MsgId::OpenMain).Watch(MsgId::AutoOpenWnd);
    ASSERT_TRUE(h.StepUntil([] { return core::MainScript::OpenSplashCount() == 1; }, 30));
    engine::Log::SetStderr(true);
    // There is no animation to wait for: the start has gone out by the time the opening is
    // counted, while a working splash needs at least 45 frames for it.
    EXPECT_EQ(h.Spy().Count(MsgId::InitMgrCtrl), 1);
    EXPECT_EQ(h.Spy().Count(MsgId::OpenMain), 1);
    h.RunFor(0.2);
    EXPECT_EQ(h.Spy().Count(MsgId::AutoOpenWnd), 1);
    EXPECT_EQ(h.App().GetScene().ActiveIndex(), game::GameScene::kIndex);
    // Another second shows that the fallback does not start the game again later.
    h.RunFor(1.0);
    EXPECT_EQ(h.Spy().Count(MsgId::InitMgrCtrl), 1);
}

}  // namespace
