#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/LanguageSettings.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PrefValue.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "features/coins/CoinMgr.h"
#include "features/home/BottomBar.h"
#include "features/tasks/TaskDataMgr.h"
#include "features/tasks/TaskMgr.h"
#include "features/tasks/TaskWnd.h"
#include "game/board/GameScene.h"
#include "game/play/GuideSteps.h"
#include "services/fx/FlyIconManager.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using core::TaskType;
using features::TaskDataMgr;
using features::TaskWnd;

// Shipped rows this file leans on: 1 daily login (20 coins, once), 2 daily videos (3), 4 daily
// levels started (3), 6 daily coins earned (100), 112 levels won (10).
constexpr int32_t kLoginTask = 1;
constexpr int32_t kLoginReward = 20;
constexpr int32_t kEarnTask = 6;
constexpr int32_t kEarnReward = 30;

// Answers the rewarded video as a test says.
class VideoStandIn : public core::MsgHandler {
public:
    VideoStandIn() {
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            ++asked;
            pending = static_cast<core::MsgCallBackBool&>(m).Cb;
            return core::MsgRstInt::True();
        });
    }
    int asked = 0;
    core::MsgCallBackBool::Callback pending;
};

// One row as the player sees it.
struct Row {
    std::string title;
    std::string desc;
    std::string coins;
    bool claim = false;
    bool go = false;
    double barMax = 0.0;
    double barValue = 0.0;
};

// The booted game, past the guide, in English, with the task window at hand.
class TaskWndFlow : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void Boot(std::optional<std::map<std::string, engine::PrefValue, std::less<>>> saved = std::nullopt) {
        // One harness at a time: the last launch is over before the next begins.
        mgr_ = nullptr;
        h_.reset();
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
        if (saved) {
            h_->Store().Adopt(*saved);
        }
        h_->Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_->Boot();
        ASSERT_TRUE(h_->StepUntil(
            [this] { return h_->App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 600));
        h_->Step(2);
        mgr_ = h_->Registry()->Find<features::TaskMgr>();
        ASSERT_NE(mgr_, nullptr);
        h_->Spy()
            .Watch(MsgId::Play)
            .Watch(MsgId::OpenMain)
            .Watch(MsgId::OnShare)
            .Watch(MsgId::OnYoutube)
            .Watch(MsgId::MoreGameOpen)
            .Watch(MsgId::UmengLog);
    }
    // What the store holds, as a launch that ends now leaves it.
    std::map<std::string, engine::PrefValue, std::less<>> Saved(bool flush) {
        if (flush) {
            core::PlayerPrefsMgr::FlushNow();
        }
        return h_->Store().Values();
    }

    TaskWnd& Open(int page = TaskWnd::kDailyPage) {
        MsgSender::SendNil(MsgId::OpenTaskWnd);
        TaskWnd* w = mgr_->Window();
        EXPECT_NE(w, nullptr);
        h_->RunFor(0.6);
        w->SelectPage(page);
        return *w;
    }
    std::vector<int32_t> Ids(const TaskWnd& w) const {
        std::vector<int32_t> ids;
        for (const auto& t : w.Rows()) {
            ids.push_back(t.TaskID);
        }
        return ids;
    }
    Row RowOf(const TaskWnd& w, int32_t id) const {
        Row r;
        auto item = w.ItemOf(id);
        if (item == nullptr) {
            ADD_FAILURE() << "no row for task " << id;
            return r;
        }
        r.title = item->GetChild("title")->Text();
        r.desc = item->GetChild("desc")->Text();
        r.coins = item->GetChild("coinLab")->Text();
        r.claim = item->GetChild("_ClaimBtn")->Visible();
        r.go = item->GetChild("_GoToBtn")->Visible();
        auto bar = item->GetChildAs<engine::ui::GProgressBar>("bar");
        r.barMax = bar->Max();
        r.barValue = bar->Value();
        return r;
    }
    void Tap(const std::shared_ptr<engine::ui::GObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        h_->Press(at);
        h_->Step();
        h_->Release(at);
        h_->Step();
    }
    void TapClaim(TaskWnd& w, int32_t id) {
        auto item = w.ItemOf(id);
        ASSERT_NE(item, nullptr) << id;
        Tap(item->GetChild("_ClaimBtn"));
    }
    const core::TaskData& Task(int32_t id) const {
        for (const auto& t : mgr_->Data()->tasks) {
            if (t.TaskID == id) {
                return t;
            }
        }
        static const core::TaskData none;
        ADD_FAILURE() << "no task " << id;
        return none;
    }
    bool Flying() const {
        auto* fly = h_->Registry()->Find<services::FlyIconManager>();
        return fly != nullptr && fly->FlightCount() > 0;
    }
    int32_t OwedInSave() const { return core::PlayerPrefsMgr::GetInt(TaskDataMgr::kOwedKey, 0); }

    std::unique_ptr<test::Harness> h_;
    features::TaskMgr* mgr_ = nullptr;
};

TEST_F(TaskWndFlow, TheDailyTabListsOneRowPerKindWithItsProgressAndReward) {
    ASSERT_EQ(core::LanguageSettings::Current(), "English");
    TaskWnd& w = Open();
    auto com = w.Component();
    ASSERT_NE(com, nullptr);
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(com->GetChildByPath("_BtmPanel.title")->Text(), "Tasks");
    EXPECT_EQ(com->GetChildByPath("_Tab1.title")->Text(), "Daily");
    EXPECT_EQ(com->GetChildByPath("_Tab2.title")->Text(), "Progress");
    ASSERT_NE(w.Bar(), nullptr);
    EXPECT_EQ(w.Bar()->Current(), features::BottomBar::kTasks);

    // The login is done and comes first; the level of the launch counts one of three.
    const std::vector<int32_t> daily = Ids(w);
    ASSERT_FALSE(daily.empty());
    EXPECT_EQ(daily.front(), kLoginTask);
    for (const core::TaskData& t : w.Rows()) {
        EXPECT_EQ(t.Data.IsDaily, 1) << t.TaskID;
    }
    EXPECT_EQ(com->GetChildAs<engine::ui::GList>("_List")->NumItems(), static_cast<int>(daily.size()));
    const Row login = RowOf(w, kLoginTask);
    EXPECT_EQ(login.title, "Daily login");
    EXPECT_EQ(login.desc, "Log in 1 time(s)");
    EXPECT_EQ(login.coins, "x20");
    EXPECT_TRUE(login.claim);
    EXPECT_FALSE(login.go);
    const Row levels = RowOf(w, 4);
    EXPECT_EQ(levels.desc, "Start 3 level(s)");
    EXPECT_FALSE(levels.claim);
    EXPECT_TRUE(levels.go);
    EXPECT_EQ(levels.barMax, 3.0);
    EXPECT_EQ(levels.barValue, 1.0);

    // The other tab: the long-running goals, one row per kind; a new game is hidden while the
    // other games cannot be opened.
    w.SelectPage(TaskWnd::kProgressPage);
    const std::vector<int32_t> progress = Ids(w);
    ASSERT_FALSE(progress.empty());
    std::vector<int32_t> kinds;
    for (const core::TaskData& t : w.Rows()) {
        EXPECT_EQ(t.Data.IsDaily, 0) << t.TaskID;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), t.Data.bType), 0) << t.TaskID;
        kinds.push_back(t.Data.bType);
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), static_cast<int32_t>(TaskType::Download)), 0);
    // Report progress while it shows: the row follows.
    MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(TaskType::CompleteLv), 1, true);
    EXPECT_EQ(RowOf(w, 112).barValue, 1.0);
}

TEST_F(TaskWndFlow, AClaimPaysOnceAsItsCoinsLandEvenWhenTappedAgainDuringTheFlight) {
    // Earning coins finishes a second daily; both rewards wait.
    MsgSender::SendInt(MsgId::InCome, 100);
    const int32_t before = MsgSender::GetCoin();
    TaskWnd& w = Open();
    ASSERT_TRUE(RowOf(w, kEarnTask).claim);

    TapClaim(w, kLoginTask);
    EXPECT_TRUE(Task(kLoginTask).Claimed);
    EXPECT_TRUE(Flying());
    // The coins fly first: the wallet is unchanged and the reward is owed in the save.
    EXPECT_EQ(MsgSender::GetCoin(), before);
    EXPECT_EQ(OwedInSave(), kLoginReward);
    // A second tap on the fading row, then a claim of the other row, during the flight.
    TapClaim(w, kLoginTask);
    EXPECT_FALSE(mgr_->Claim(kLoginTask, {0, 0}, {0, 0}, {}));
    TapClaim(w, kEarnTask);
    EXPECT_EQ(OwedInSave(), kLoginReward + kEarnReward);

    ASSERT_TRUE(h_->StepUntil([&] { return !Flying(); }, 900));
    h_->RunFor(0.5);
    EXPECT_EQ(MsgSender::GetCoin(), before + kLoginReward + kEarnReward);
    EXPECT_EQ(OwedInSave(), 0);
    EXPECT_EQ(mgr_->Data()->InFlight(), 0);
    // Both rows are gone; nothing is left to claim on them.
    for (int32_t id : Ids(w)) {
        EXPECT_NE(id, kLoginTask);
        EXPECT_NE(id, kEarnTask);
    }
    EXPECT_EQ(w.ItemOf(kLoginTask), nullptr);
    // A launch later pays nothing more.
    const auto saved = Saved(true);
    const int32_t after = MsgSender::GetCoin();
    Boot(saved);
    h_->RunFor(0.5);
    EXPECT_EQ(MsgSender::GetCoin(), after);
    EXPECT_TRUE(Task(kLoginTask).Claimed);
}

// The launch ends while the coins fly: either the save took the claim (and the debt with it) or
// it did not (and the task is still there to claim). The coins are paid once either way.
TEST_F(TaskWndFlow, ALaunchEndedDuringTheFlightNeitherPaysTwiceNorLosesTheReward) {
    for (const bool savedAfterClaim : {true, false}) {
        SCOPED_TRACE(savedAfterClaim ? "saved after the claim" : "saved before the claim");
        Boot();
        h_->RunFor(1.2);
        const auto beforeClaim = Saved(true);
        const int32_t start = MsgSender::GetCoin();
        TaskWnd& w = Open();
        TapClaim(w, kLoginTask);
        ASSERT_TRUE(Flying());
        const auto saved = savedAfterClaim ? Saved(true) : beforeClaim;
        Boot(saved);
        h_->RunFor(0.5);
        const bool claimed = Task(kLoginTask).Claimed;
        EXPECT_EQ(claimed, savedAfterClaim);
        EXPECT_EQ(MsgSender::GetCoin(), claimed ? start + kLoginReward : start);
        EXPECT_EQ(TaskDataMgr::IsClaimable(Task(kLoginTask)), !claimed);
        EXPECT_EQ(OwedInSave(), 0);
        // And the launch after that pays nothing again.
        const int32_t coins = MsgSender::GetCoin();
        Boot(Saved(true));
        h_->RunFor(0.5);
        EXPECT_EQ(MsgSender::GetCoin(), coins);
    }
}

TEST_F(TaskWndFlow, GoButtonsLeadToWhereTheTaskIsDone) {
    h_->StepAdsManagerAside();
    auto video = core::MsgHandler::Create<VideoStandIn>();
    struct Case {
        TaskType type;
        std::optional<MsgId> sent;
        bool closes;
    };
    const Case cases[] = {
        {TaskType::Daily_PlayGame, std::nullopt, true}, {TaskType::LJ_UseCoin, std::nullopt, true},
        {TaskType::CompleteLv, std::nullopt, false},    {TaskType::Daily_Share, MsgId::OnShare, false},
        {TaskType::Youtube, MsgId::OnYoutube, false},   {TaskType::Download, MsgId::MoreGameOpen, false},
        {TaskType::Daily_Ads, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        TaskWnd& w = Open();
        h_->Spy().Clear();
        w.Jump(static_cast<int32_t>(c.type));
        h_->RunFor(0.8);
        EXPECT_EQ(w.IsOpen(), !c.closes);
        if (c.sent) {
            EXPECT_EQ(h_->Spy().Count(*c.sent), 1);
        }
        if (c.closes) {
            // Back to the home screen and the game goes on.
            EXPECT_EQ(h_->Spy().Count(MsgId::OpenMain), 1);
            EXPECT_EQ(h_->Spy().Count(MsgId::Play), 1);
        }
        MsgSender::SendNil(MsgId::CloseTaskWnd);
        h_->RunFor(0.8);
    }
    // The video row's "go" plays a video that pays its coins once, as they land.
    ASSERT_EQ(video->asked, 1);
    const int32_t before = MsgSender::GetCoin();
    auto pay = video->pending;
    pay(true);
    pay(true);
    ASSERT_TRUE(h_->StepUntil([&] { return !Flying(); }, 900));
    EXPECT_EQ(MsgSender::GetCoin(), before + features::CoinMgr::VideoCoinReward(0));
    EXPECT_EQ(OwedInSave(), 0);
}

TEST_F(TaskWndFlow, TheGoButtonOfAFinishedLevelTaskIsATapAway) {
    TaskWnd& w = Open();
    auto item = w.ItemOf(4);
    ASSERT_NE(item, nullptr);
    h_->Spy().Clear();
    Tap(item->GetChild("_GoToBtn"));
    h_->RunFor(0.8);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(h_->Spy().Count(MsgId::OpenMain), 1);
}

TEST_F(TaskWndFlow, OpenedFromALevelItLeavesTheGameAsItIsAndHideAndCloseWork) {
    MsgSender::SendInt(MsgId::OpenTaskWnd, 1);
    TaskWnd* w = mgr_->Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->openedFromGame);
    h_->RunFor(0.6);
    MsgSender::SendNil(MsgId::HideTaskWnd);
    EXPECT_TRUE(w->IsOpen());
    EXPECT_FALSE(w->IsShown());
    MsgSender::SendNil(MsgId::OpenTaskWnd);
    EXPECT_TRUE(w->IsShown());
    EXPECT_FALSE(w->openedFromGame);
    MsgSender::SendInt(MsgId::OpenTaskWnd, 1);
    w->SelectPage(TaskWnd::kProgressPage);
    h_->Spy().Clear();
    MsgSender::SendNil(MsgId::CloseTaskWnd);
    EXPECT_EQ(mgr_->Window(), nullptr) << "a closed window is forgotten";
    h_->RunFor(0.8);
    EXPECT_EQ(h_->Spy().Count(MsgId::Play), 0);
    EXPECT_EQ(h_->Spy().Count(MsgId::OpenMain), 1);
    // Opened again, it is a new window on the daily tab.
    MsgSender::SendNil(MsgId::OpenTaskWnd);
    ASSERT_NE(mgr_->Window(), nullptr);
    EXPECT_TRUE(mgr_->Window()->IsShown());
    EXPECT_EQ(mgr_->Window()->SelectedPage(), TaskWnd::kDailyPage);
}

// List items are reused: the row that fades out for its claim comes back whole for the next task.
TEST_F(TaskWndFlow, ARowReusedDuringItsClaimsFadeShowsTheNextTaskInFull) {
    TaskWnd& w = Open();
    auto first = w.ItemOf(kLoginTask);
    ASSERT_NE(first, nullptr);
    TapClaim(w, kLoginTask);
    h_->RunFor(0.1);
    ASSERT_LT(first->Alpha(), 1.0f);
    // Something else is counted mid-fade: the list is rebuilt at once.
    MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(TaskType::Daily_Tools), 1, true);
    ASSERT_FALSE(w.Rows().empty());
    EXPECT_NE(w.Rows().front().TaskID, kLoginTask);
    auto reused = std::dynamic_pointer_cast<engine::ui::GComponent>(
        w.Component()->GetChildAs<engine::ui::GList>("_List")->GetChildAt(0));
    ASSERT_NE(reused, nullptr);
    h_->RunFor(0.5);
    EXPECT_EQ(reused->Alpha(), 1.0f);
    const bool claimable = TaskDataMgr::IsClaimable(w.Rows().front());
    EXPECT_EQ(reused->GetChild("_ClaimBtn")->Visible(), claimable);
    EXPECT_EQ(reused->GetChild("_GoToBtn")->Visible(), !claimable);
}

// A table of the test's own: a goal without a number, and one that counts to two.
class TaskWndOwnTable : public TaskWndFlow {
protected:
    void SetUp() override {}
};

TEST_F(TaskWndOwnTable, AGoalWithoutANumberShowsItsTextArgumentAndAFullBarOnceDone) {
    h_ = std::make_unique<test::Harness>(test::HarnessOptions{.boot = false});
    engine::Assets::SetMemoryFile(
        "cfg/Task",
        "编号\t名称\t描述\t类型\t星\t每日\t奖励\t目标\t参数\t共存\t等级\t成就\n"
        "ID\tName\tDesc\tbType\tStarNum\tIsDaily\tReward\tIntParams\tStrParams\tUICoexist\tlv\tachievement\n"
        "1\t分享游戏\t分享游戏{0}次\t3\t0\t1\t30\t0\t5\t0\t0\t\n"
        "2\t挑战关卡\t开始{0}个关卡\t4\t0\t1\t30\t2\t\t0\t0\t\n");
    h_->Store().SetInt(game::GuideSteps::kPrefKey, 1);
    h_->Boot();
    ASSERT_TRUE(
        h_->StepUntil([this] { return h_->App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 600));
    mgr_ = h_->Registry()->Find<features::TaskMgr>();
    ASSERT_NE(mgr_, nullptr);
    TaskWnd& w = Open();
    Row share = RowOf(w, 1);
    EXPECT_EQ(share.desc, "Share the game 5 time(s)");
    EXPECT_FALSE(share.claim);
    EXPECT_EQ(share.barMax, 0.0);
    MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(TaskType::Daily_Share), 1, true);
    share = RowOf(w, 1);
    EXPECT_TRUE(share.claim);
    EXPECT_EQ(share.barMax, 1.0);
    EXPECT_EQ(share.barValue, 1.0);
    // Done rows first: the share (ratio 1) before the levels (one of two).
    EXPECT_EQ(Ids(w), (std::vector<int32_t>{1, 2}));
}

TEST_F(TaskWndFlow, TheTextsFollowTheLanguage) {
    TaskWnd& w = Open();
    core::LanguageSettings::Set("ChineseSimplified");
    h_->Step();
    EXPECT_EQ(w.Component()->GetChildByPath("_BtmPanel.title")->Text(), "任务！");
    EXPECT_EQ(RowOf(w, kLoginTask).desc, "登录游戏1次");
    core::LanguageSettings::Set("Arabic");
    h_->Step();
    EXPECT_EQ(w.Component()->GetChildByPath("_Tab1.title")->Text(), "يومية");
    EXPECT_EQ(RowOf(w, kLoginTask).title, "تسجيل الدخول اليومي");
}

}  // namespace
