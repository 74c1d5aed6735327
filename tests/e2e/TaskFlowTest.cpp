#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/prefs/PrefValue.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "features/social/GoodMgr.h"
#include "features/social/GoodWnd.h"
#include "features/tasks/TaskDataMgr.h"
#include "features/tasks/TaskMgr.h"
#include "features/tasks/TaskWnd.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/ToolBar.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"
#include "game/windows/ClaimToolWnd.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/LevelWnd.h"
#include "services/fx/FlyIconManager.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::TaskDataMgr;
using game::GameState;

// 2024-03-01 (day 61) 23:59:00 local time: the evening's play runs past midnight.
constexpr double kLateEvening = 1709294400.0 + 11 * 3600.0 + 59 * 60.0;
constexpr double kDay = 86400.0;

// Shipped rows: 4 daily levels started (3), 6 daily coins earned (100), 101 login days (3),
// 103 minutes played (30), 105 and 106 coins spent (500, 2000; 100 coins for the first),
// 112 levels won (10), 117 hints used (5).
constexpr int32_t kSpend500 = 105;
constexpr int32_t kSpend2000 = 106;

using Save = std::map<std::string, engine::PrefValue, std::less<>>;

// The whole game on a level with both tools unlocked, played through its windows.
class E2eTasks : public ::testing::Test {
protected:
    void Launch(double wall, const Save& saved) {
        h_.reset();
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.localWallStart = wall, .boot = false});
        h_->Store().Adopt(saved);
        h_->Store().SetInt(game::GuideSteps::kPrefKey, 1);
        if (!h_->Store().HasKey(GameState::kLevelKey)) {
            h_->Store().SetInt(GameState::kLevelKey, 5);
        }
        mgr_ = nullptr;
        h_->Boot();
        h_->Spy().Watch(MsgId::AutoOpenWnd);
        auto levelReady = [&] {
            game::Voxa3dGameWnd* w = Window();
            return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                   !w->Board()->DropInPending();
        };
        auto homeShown = [&] {
            auto* main = h_->Registry() != nullptr ? h_->Registry()->Find<features::MainMgr>() : nullptr;
            return main != nullptr && main->Window() != nullptr && main->Window()->IsShown();
        };
        // A later launch opens on the home screen, where the player declines the rating request of
        // every second launch and presses play.
        h_->StepUntil(
            [&] { return h_->Spy().Count(MsgId::AutoOpenWnd) > 0 && (levelReady() || homeShown()); }, 900);
        if (!levelReady()) {
            auto* good = h_->Registry()->Find<features::GoodMgr>();
            if (good != nullptr && good->Window() != nullptr && good->Window()->IsOpen()) {
                h_->RunFor(0.5);  // its opening animation
                auto close = good->Window()->CloseButton();
                ASSERT_NE(close, nullptr);
                const glm::vec2 at =
                    engine::ui::GRoot::Inst().UiToScreen(close->LocalToGlobal(close->Size() * 0.5f));
                h_->Press(at);
                h_->Step();
                h_->Release(at);
                h_->Step();
                ASSERT_TRUE(h_->StepUntil([&] { return !good->Window()->IsOpen(); }, 120));
            }
            MsgSender::SendNil(MsgId::OpenVoxa3d);
        }
        ASSERT_TRUE(h_->StepUntil(levelReady, 900));
        mgr_ = h_->Registry()->Find<features::TaskMgr>();
        ASSERT_NE(mgr_, nullptr);
    }
    // The store as a launch that closes now leaves it.
    Save Close() {
        core::PlayerPrefsMgr::FlushNow();
        return h_->Store().Values();
    }

    game::GameController* Controller() const {
        return h_->Registry() != nullptr ? h_->Registry()->Find<game::GameController>() : nullptr;
    }
    game::Voxa3dGameWnd* Window() const {
        game::GameController* c = Controller();
        return c != nullptr ? c->Window() : nullptr;
    }
    void PressUi(const std::shared_ptr<engine::ui::GComponent>& com, const std::string& path) {
        ASSERT_NE(com, nullptr) << path;
        auto obj = com->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        h_->Press(at);
        h_->Step();
        h_->Release(at);
        h_->Step();
    }
    int32_t Progress(int32_t id) const {
        for (const auto& t : mgr_->Data()->tasks) {
            if (t.TaskID == id) {
                return t.Progress;
            }
        }
        ADD_FAILURE() << "no task " << id;
        return -1;
    }
    const core::TaskData* Find(int32_t id) const {
        for (const auto& t : mgr_->Data()->tasks) {
            if (t.TaskID == id) {
                return &t;
            }
        }
        return nullptr;
    }
    bool Flying() const {
        auto* fly = h_->Registry()->Find<services::FlyIconManager>();
        return fly != nullptr && fly->FlightCount() > 0;
    }

    // The board cleared three of a kind at a time, then through the win windows to the next level.
    void WinTheLevel() {
        game::Voxa3dGameWnd* window = Window();
        game::BoardRoot& board = *window->Board();
        while (!board.IsEmpty()) {
            const int32_t kind = board.FirstKind();
            for (int i = 0; i < 3 && !board.IsEmpty(); ++i) {
                window->TakeKindToTray(kind);
            }
            if (!board.IsEmpty()) {
                ASSERT_TRUE(h_->StepUntil(
                    [&] { return !window->Tray()->HasTiles() && window->Tray()->Vanishing().empty(); }, 240));
            }
        }
        ASSERT_TRUE(h_->StepUntil(
            [&] {
                return Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown();
            },
            900));
        h_->RunFor(0.5);
        PressUi(Controller()->GameOverWindow()->Component(), "_NoThanks");
        ASSERT_TRUE(h_->StepUntil([&] { return !Controller()->GameOverWindow()->IsOpen(); }, 240));
    }

    std::unique_ptr<test::Harness> h_;
    features::TaskMgr* mgr_ = nullptr;
};

TEST_F(E2eTasks, PlayCountsTowardTheTasksWhichAreClaimedOnceAndSurviveARestartOnANewDay) {
    Launch(kLateEvening, {});
    ASSERT_EQ(TaskDataMgr::Today(), 61);
    EXPECT_EQ(Progress(4), 1) << "the launch's level started";
    EXPECT_EQ(Progress(101), 1) << "the first login day";

    // Coins come in (a daily's target of 100 is met today) and go out on three hints.
    MsgSender::SendInt(MsgId::InCome, 900);
    EXPECT_EQ(Progress(6), 900);
    MsgSender::SendInt(MsgId::InCome, 10);
    EXPECT_EQ(Progress(6), 900) << "done for today";
    GameState::progress.tips = 0;
    Window()->Tools()->Refresh(false);
    PressUi(Window()->Component(), "_TipBtn");
    game::ClaimTipsWnd* buy = Controller()->ClaimTipsWindow();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(h_->StepUntil([&] { return buy->IsShown(); }, 120));
    PressUi(buy->Component(), "_BuyBtn");
    ASSERT_TRUE(h_->StepUntil([&] { return !buy->IsOpen(); }, 120));
    EXPECT_EQ(MsgSender::GetCoin(), 110);
    EXPECT_EQ(Progress(kSpend500), 900);
    EXPECT_EQ(Progress(kSpend2000), 900);
    // One of them used.
    PressUi(Window()->Component(), "_TipBtn");
    EXPECT_EQ(Progress(117), 1);

    WinTheLevel();
    EXPECT_EQ(Progress(112), 1);
    EXPECT_EQ(Progress(4), 2) << "and the next level started";

    // A minute of play, past local midnight: the minute counts, and the daily coins count again.
    ASSERT_TRUE(h_->StepUntil([&] { return Progress(103) >= 1 && TaskDataMgr::Today() == 62; }, 60 * 90));
    const int32_t earned = Progress(6);
    MsgSender::SendInt(MsgId::InCome, 50);
    EXPECT_EQ(Progress(6), earned + 50);

    // The spent coins' reward, claimed in the task window; a second tap pays nothing more.
    MsgSender::SendNil(MsgId::OpenTaskWnd);
    features::TaskWnd* wnd = mgr_->Window();
    ASSERT_NE(wnd, nullptr);
    h_->RunFor(0.6);
    wnd->SelectPage(features::TaskWnd::kProgressPage);
    auto item = wnd->ItemOf(kSpend500);
    ASSERT_NE(item, nullptr);
    const int32_t before = MsgSender::GetCoin();
    PressUi(item, "_ClaimBtn");
    PressUi(item, "_ClaimBtn");
    ASSERT_TRUE(h_->StepUntil([&] { return !Flying(); }, 900));
    h_->RunFor(0.5);
    EXPECT_EQ(MsgSender::GetCoin(), before + 100);
    EXPECT_EQ(wnd->ItemOf(kSpend500), nullptr);
    // The next row of its kind takes its place with what was spent already.
    ASSERT_NE(wnd->ItemOf(kSpend2000), nullptr);
    const int32_t coins = MsgSender::GetCoin();

    // The next launch, a day later.
    Launch(kLateEvening + 2 * kDay - 12 * 3600.0, Close());
    ASSERT_EQ(TaskDataMgr::Today(), 63);
    EXPECT_EQ(MsgSender::GetCoin(), coins);
    EXPECT_EQ(Progress(101), 2) << "a second login day";
    EXPECT_EQ(Progress(112), 1);
    EXPECT_GE(Progress(103), 1);
    EXPECT_EQ(Progress(117), 1);
    EXPECT_EQ(Progress(kSpend2000), 900);
    ASSERT_NE(Find(kSpend500), nullptr);
    EXPECT_TRUE(Find(kSpend500)->Claimed);
    EXPECT_EQ(Progress(4), 3) << "today's level";

    // Once more on the same day: the login day is not counted again, nothing is paid again.
    Launch(kLateEvening + 2 * kDay - 11 * 3600.0, Close());
    EXPECT_EQ(Progress(101), 2);
    EXPECT_EQ(MsgSender::GetCoin(), coins);
}

}  // namespace
