/*
 * Runs the booted game over local game services and checks the leaderboard window, the refreshing
 * of its pages and the tracking of rivals during a level. Scores and commands go in as bus
 * messages, the harness is stepped so that loads can finish, and the results are read from the
 * list, the cached views and the tracker. The window tests leave the level first, because pages do
 * not refresh while one is on screen. The rival tests stay in the level and start the tracker with
 * a message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/AppParam.h"
#include "core/bus/MsgRstLong.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/LocalGameServices.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "features/home/BottomBar.h"
#include "features/phb/LiveRivalTracker.h"
#include "features/phb/PhbMgr.h"
#include "features/phb/TipMgr.h"
#include "game/board/GameScene.h"
#include "services/host/UserSdkManager.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using engine::sdk::ScoreTime;

// One row of the list as the player sees it.
struct Row {
    // The -1 values mean that nothing was read, so a row that could not be read matches no
    // expected controller page.
    int me = -1;
    int medal = -1;
    std::string number;
    std::string name;
    std::string score;
};

Row RowAt(const engine::ui::GList& list, int i) {
    Row r;
    auto item = std::dynamic_pointer_cast<engine::ui::GComponent>(list.GetChildAt(i));
    if (item == nullptr) {
        return r;
    }
    r.me = item->GetController("_Me")->SelectedIndex();
    r.medal = item->GetController("_No")->SelectedIndex();
    r.number = item->GetChild("_NoLabel")->Text();
    r.name = item->GetChild("_Name")->Text();
    r.score = item->GetChild("_ScoreLabel")->Text();
    return r;
}

// The booted game over the local game services (the player signed in by the silent
// sign-in two seconds in), in English, with the level of the start-up on screen.
class LeaderboardFlow : public ::testing::Test {
protected:
    // The harness is built without booting, because the local services have to be installed before
    // the game starts up and looks for them.
    LeaderboardFlow() : h_({.boot = false}) {}

    void SetUp() override {
        engine::sdk::LocalGameServicesSettings s;
        s.playerName = "Robin";
        // The clock is read through the fixture at each call, so the services see the current
        // value of wall_.
        s.localWallSeconds = [this] { return wall_; };
        auto gs = std::make_unique<engine::sdk::LocalGameServices>(h_.Store(), s);
        // Ownership moves to GameServices on the next line, so the plain pointer is taken first.
        // It is good until TearDown installs nullptr.
        gs_ = gs.get();
        engine::sdk::GameServices::Install(std::move(gs));
        h_.Boot();
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        // The tests compare English texts such as "This Week", so another language would make them
        // fail for the wrong reason.
        ASSERT_EQ(core::LanguageSettings::Current(), "English");
        // Long enough to pass the silent sign-in two seconds in, which the checks below and the
        // player's own row depend on.
        h_.RunFor(2.5);
        ASSERT_NE(services::UserSdkManager::Sdk(), nullptr);
        ASSERT_TRUE(services::UserSdkManager::Sdk()->Status()) << "the silent sign-in ran";
        mgr_ = h_.Registry()->Find<features::PhbMgr>();
        ASSERT_NE(mgr_, nullptr);
    }
    // The services use the harness's store and read wall_ through this fixture, so they are taken
    // out before those members are destroyed.
    void TearDown() override { engine::sdk::GameServices::Install(nullptr); }

    void Report(int64_t score) {
        MsgSender::SendStringLong(MsgId::ReportScore, core::AppParam::LeaderboardId, score);
    }
    void LeaveLevel() {
        MsgSender::SendNil(MsgId::CloseVoxa3d);
        h_.Step(2);
        // The answer tells whether a level is on screen. It has to be false here, or the pages
        // opened next would wait.
        ASSERT_FALSE(MsgSender::SendNil(MsgId::Voxa3dExsit)->AsBool());
    }
    features::PhbWnd& OpenBoard() {
        MsgSender::SendNil(MsgId::OpenPhb);
        EXPECT_NE(mgr_->Window(), nullptr);
        // The reference is good only until ClosePhb, when the manager gives the window up.
        return *mgr_->Window();
    }
    std::shared_ptr<engine::ui::GList> ListOf(const features::PhbWnd& wnd) {
        return wnd.Component()->GetChildAs<engine::ui::GList>("_List");
    }
    // The rivals' best score over a time, as the services rank them.
    int64_t TopRival(ScoreTime t) const {
        // The same day is used for every rival, the one the services hold now, so the result can
        // be compared with the page they rank.
        int64_t best = 0;
        for (int32_t r = 0; r < engine::sdk::LocalGameServices::kRivals; ++r) {
            best = std::max(best, gs_->RivalScore(r, t, gs_->Day()));
        }
        return best;
    }

    // No test moves this clock, so the day, and the rivals' scores that depend on it, are the same
    // when a page loads and when TopRival works them out.
    double wall_ = 1709294400.0;
    test::Harness h_;
    engine::sdk::LocalGameServices* gs_ = nullptr;
    features::PhbMgr* mgr_ = nullptr;
};

TEST_F(LeaderboardFlow, TheWindowShowsThePlayersRowAndBothPages) {
    Report(1);
    LeaveLevel();
    features::PhbWnd& wnd = OpenBoard();
    auto list = ListOf(wnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NumItems(), 0) << "no page has loaded yet";
    EXPECT_EQ(wnd.Component()->GetChildByPath("_BtmPanel.title")->Text(), "Leaderboard");
    EXPECT_EQ(wnd.Component()->GetChildByPath("_WeekBtn.title")->Text(), "This Week");
    EXPECT_EQ(wnd.Component()->GetChildByPath("_AllBtn.title")->Text(), "All Time");
    // The tab bar along the bottom, with the leaderboard's tab chosen.
    ASSERT_NE(wnd.Bar(), nullptr);
    EXPECT_EQ(wnd.Bar()->Current(), features::BottomBar::kRank);
    EXPECT_NE(wnd.Component()->GetChildByPath("_BottomBtn._HomeBtn"), nullptr);

    // The page and the rivals' profiles come in during these steps. The rows and names can only be
    // checked afterwards.
    h_.Step(4);
    const features::BoardView* week = mgr_->Registry().View(core::AppParam::LeaderboardId, 1);
    ASSERT_NE(week->Me(), nullptr);
    // The player's own row stands in front, so entry i of the page is row i + 1 of the list.
    const int weekRows = static_cast<int>(week->Entries().size()) + 1;
    ASSERT_EQ(list->NumItems(), weekRows) << "the own row and the weekly page";
    Row me = RowAt(*list, 0);
    EXPECT_EQ(me.me, 1);
    EXPECT_EQ(me.name, "Robin");
    EXPECT_EQ(me.score, "1");
    EXPECT_EQ(me.number, std::to_string(week->Me()->rank));
    Row first = RowAt(*list, 1);
    EXPECT_EQ(first.me, 0);
    EXPECT_EQ(first.medal, 1);
    EXPECT_EQ(first.score, std::to_string(TopRival(ScoreTime::Weekly)));
    EXPECT_FALSE(first.name.empty()) << "the rivals' names came with their profiles";

    // All time: the rivals' scores since they began, the player ranked below all of them.
    auto all = wnd.Component()->GetChildAs<engine::ui::GButton>("_AllBtn");
    all->FireClick();
    ASSERT_EQ(wnd.Component()->GetController("_Tab")->SelectedIndex(), 1);
    h_.Step(4);
    // The view is asked for with time 2, while the window's tab for it has page index 1. The two
    // numbers must not be mixed up.
    const features::BoardView* ever = mgr_->Registry().View(core::AppParam::LeaderboardId, 2);
    ASSERT_EQ(ever->Entries().size(), 30u);
    ASSERT_EQ(list->NumItems(), 31) << "the player outside the page gets an extra first row";
    me = RowAt(*list, 0);
    EXPECT_EQ(me.me, 1);
    EXPECT_EQ(me.medal, 0);
    // The thirty entries take ranks 1 to 30 and the player comes right behind them, so number 31
    // stands in row 0, above rank 1.
    EXPECT_EQ(me.number, "31");
    EXPECT_EQ(RowAt(*list, 1).score, std::to_string(TopRival(ScoreTime::AllTime)));
    // Pairs of list row and medal page. With the own row on top, a row's index equals its rank:
    // rows 1 to 3 show a medal and an empty number, and from row 4 on the medal page is 0 and the
    // rank is written out.
    const std::vector<std::pair<int, int>> medals = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {30, 0}};
    for (auto [row, medal] : medals) {
        Row r = RowAt(*list, row);
        EXPECT_EQ(r.medal, medal) << "row " << row;
        EXPECT_EQ(r.number, medal == 0 ? std::to_string(row) : "") << "row " << row;
    }

    // A weekly page arriving now changes nothing on the all-time page.
    const std::string shown = RowAt(*list, 1).score;
    mgr_->Registry().View(core::AppParam::LeaderboardId, 1)->Notify();
    EXPECT_EQ(list->NumItems(), 31);
    EXPECT_EQ(RowAt(*list, 1).score, shown);
}

// The player on the page is shown on top and again in place; no listed entry is lost.
TEST_F(LeaderboardFlow, APlayerOnThePageKeepsEveryListedEntry) {
    // High enough to beat the rivals of the week, so the player is the first entry of the page.
    Report(100000);
    LeaveLevel();
    features::PhbWnd& wnd = OpenBoard();
    h_.Step(4);
    auto list = ListOf(wnd);
    const features::BoardView* week = mgr_->Registry().View(core::AppParam::LeaderboardId, 1);
    ASSERT_EQ(week->Me()->rank, 1);
    ASSERT_EQ(list->NumItems(), static_cast<int>(week->Entries().size()) + 1);
    EXPECT_EQ(RowAt(*list, 0).me, 1);
    EXPECT_EQ(RowAt(*list, 1).name, "Robin");
    EXPECT_EQ(RowAt(*list, 1).medal, 1);
    // The last row still holds the last entry: the extra row on top makes the list longer and
    // pushes nothing off its end.
    EXPECT_EQ(RowAt(*list, list->NumItems() - 1).score, std::to_string(week->Entries().back().score));
}

TEST_F(LeaderboardFlow, PagesWaitWhileALevelIsOnScreen) {
    ASSERT_TRUE(MsgSender::SendNil(MsgId::Voxa3dExsit)->AsBool()) << "the start-up opened a level";
    int calls = 0;
    auto count = [&calls](int32_t, const core::BoardEntry*, const std::vector<core::BoardEntry>&) {
        ++calls;
        return true;
    };
    // The callback answers true each time, so it stays subscribed and calls goes up by one
    // whenever the view tells it.
    MsgSender::SendPhbCb(MsgId::GetPhbInfo, core::AppParam::LeaderboardId, 2, count);
    EXPECT_EQ(calls, 1) << "told the cached page at once";
    h_.RunFor(2.0);
    EXPECT_EQ(calls, 1) << "no refresh during the level";
    LeaveLevel();
    h_.Step(4);
    EXPECT_EQ(calls, 2) << "the first tick after the level refreshed";
    h_.RunFor(30.0);
    EXPECT_EQ(calls, 2) << "a page is kept for a minute";
    // With the 30 s before, this makes 61 s since the refresh, just over the minute a page is
    // kept.
    h_.RunFor(31.0);
    EXPECT_EQ(calls, 3);
}

TEST_F(LeaderboardFlow, AClosedWindowIsForgottenAndItsSubscriptionDropped) {
    LeaveLevel();
    OpenBoard();
    h_.Step(4);
    MsgSender::SendNil(MsgId::ClosePhb);
    EXPECT_EQ(mgr_->Window(), nullptr);
    h_.RunFor(1.0);
    features::BoardView* week = mgr_->Registry().View(core::AppParam::LeaderboardId, 1);
    // Closing the window does not remove its callback. The view still holds it until the next
    // notification, when it answers false and is dropped; one second is too short for a refresh to
    // have done that already.
    ASSERT_TRUE(week->HasSubscriber());
    week->Notify();
    EXPECT_FALSE(week->HasSubscriber());
    // Opened again, a new window shows the cached page at once.
    features::PhbWnd& wnd = OpenBoard();
    // No step lies between opening and this check, so the rows can only come from the entries the
    // view already had.
    EXPECT_EQ(ListOf(wnd)->NumItems(), static_cast<int>(week->Entries().size()) + 1);
}

TEST_F(LeaderboardFlow, TheServicesOwnLeaderboardOpensOnlyAfterASignIn) {
    MsgSender::SendNil(MsgId::OpenSourcePhb);
    h_.Step(3);
    EXPECT_EQ(gs_->ScreensShown(), std::vector<std::string>{"leaderboards"});
    services::UserSdkManager::Sdk()->SignOut();
    // Signed out and unable to sign in again, the player must not get the screen, so the count
    // stays at the one shown before.
    gs_->SetSignInFails(true);
    MsgSender::SendNil(MsgId::OpenSourcePhb);
    h_.Step(3);
    EXPECT_EQ(gs_->ScreensShown().size(), 1u);
}

// The rivals of the local services, scores best first, as the tracker sees them.
class RivalFlow : public LeaderboardFlow {
protected:
    // Reports the score before starting the tracker, so that the page loaded during the steps
    // already carries it. The tracker returned belongs to the manager and changes with later
    // messages.
    const features::LiveRivalTracker& Begin(int64_t stored) {
        Report(stored);
        MsgSender::SendString(MsgId::BeginRealTimePhb, core::AppParam::LeaderboardId);
        h_.Step(4);
        auto* t = dynamic_cast<features::LiveRivalTracker*>(mgr_->Tracker());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // The cast is unchecked, so id must be a message that is answered with a MsgRstLong.
    int64_t Long(MsgId id) { return static_cast<core::MsgRstLong*>(MsgSender::SendNil(id))->value; }
};

TEST_F(RivalFlow, TheNextRivalIsTheLowestAtOrAboveTheStoredScore) {
    const features::LiveRivalTracker& t = Begin(20);
    ASSERT_TRUE(t.HasPlayerScore());
    ASSERT_GE(t.NextIndex(), 0);
    const auto& next = t.Scores()[static_cast<size_t>(t.NextIndex())];
    EXPECT_GE(next.score, 20);
    // Scores run from best to worst, so a following entry below 20 proves that the chosen one is
    // the lowest at or above it. If the chosen one is last, there is nothing to compare.
    if (t.NextIndex() + 1 < static_cast<int32_t>(t.Scores().size())) {
        EXPECT_LT(t.Scores()[static_cast<size_t>(t.NextIndex() + 1)].score, 20);
    }
    for (const auto& s : t.Scores()) {
        EXPECT_NE(s.playerId, gs_->PlayerId()) << "the player is no rival";
    }
    EXPECT_EQ(Long(MsgId::GetPreScore), next.score);
    // The running score would stand right behind the next rival, so a rival at rank 12 gives 13.
    EXPECT_EQ(Long(MsgId::GetRank), next.rank + 1);
    EXPECT_GT(Long(MsgId::GetMyRank), next.rank);
}

TEST_F(RivalFlow, OvertakingTipsTheRankAtMostOncePerTwentySeconds) {
    const features::LiveRivalTracker& t = Begin(20);
    // Three overtakes follow one another, and each moves the index towards 0, so at least indexes
    // 2, 1 and 0 are needed.
    ASSERT_GE(t.NextIndex(), 2) << "rivals to overtake above the player";
    h_.Spy().Watch(MsgId::ShowScoreTip);
    // Taken as a copy, because the index moves on with the overtake while this rival's rank and
    // score are still needed for the checks.
    const auto first = t.Scores()[static_cast<size_t>(t.NextIndex())];

    MsgSender::SendInt(MsgId::CompareScore, static_cast<int32_t>(first.score));
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowScoreTip), 0) << "a tie overtakes nobody";
    // Looks for the lowest score strictly above the tied one, with 0 standing for none found yet.
    // With 50, 40 and 30 ahead and a tie at 30, the result is 40.
    int64_t ahead = 0;
    for (int32_t i = 0; i <= t.NextIndex(); ++i) {
        const int64_t s = t.Scores()[static_cast<size_t>(i)].score;
        if (s > first.score && (ahead == 0 || s < ahead)) {
            ahead = s;
        }
    }
    EXPECT_EQ(features::LiveRivalTracker::nextRivalScore, ahead) << "the nearest rival still ahead";

    // One point more than the tie is enough to pass. The tip carries the rank of the rival
    // overtaken, not the player's new rank.
    MsgSender::SendInt(MsgId::CompareScore, static_cast<int32_t>(first.score + 1));
    ASSERT_EQ(h_.Spy().Count(MsgId::ShowScoreTip), 1);
    EXPECT_EQ(h_.Spy().All().back().value, first.rank);
    h_.Step(2);
    features::TipWnd* tip = h_.Registry()->Find<features::TipMgr>()->Window();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->IsOpen());
    auto tips = tip->Component()->GetChildAs<engine::ui::GComponent>("tips");
    EXPECT_EQ(tips->GetChild("title")->Text(), "You passed No. " + std::to_string(first.rank) + "!");
    EXPECT_EQ(tips->GetController("Model")->SelectedIndex(), 1);
    EXPECT_EQ(tips->GetController("lv")->SelectedIndex(), 0);

    // The next rival passed within 20 s: followed, but no second tip.
    h_.RunFor(5.0);
    const auto second = t.Scores()[static_cast<size_t>(t.NextIndex())];
    EXPECT_LT(second.rank, first.rank);
    // The tracker moves on to the next rival even when no tip is due. Otherwise the later tip
    // would name this rival instead of the one passed then.
    MsgSender::SendInt(MsgId::CompareScore, static_cast<int32_t>(second.score + 1));
    EXPECT_EQ(h_.Spy().Count(MsgId::ShowScoreTip), 1);
    EXPECT_LT(t.Scores()[static_cast<size_t>(t.NextIndex())].rank, second.rank);

    // 20 s of game time later the next overtake tips again.
    h_.RunFor(16.0);
    // 5 s and 16 s make 21 s since the first tip, so the next overtake may tip again.
    EXPECT_FALSE(tip->IsOpen()) << "the banner went by itself";
    const auto third = t.Scores()[static_cast<size_t>(t.NextIndex())];
    MsgSender::SendInt(MsgId::CompareScore, static_cast<int32_t>(third.score + 1));
    ASSERT_EQ(h_.Spy().Count(MsgId::ShowScoreTip), 2);
    EXPECT_EQ(h_.Spy().All().back().value, third.rank);
}

TEST_F(RivalFlow, ARunningScoreBelowTheNextRivalRemembersItsScore) {
    const features::LiveRivalTracker& t = Begin(20);
    ASSERT_GE(t.NextIndex(), 0);
    const auto next = t.Scores()[static_cast<size_t>(t.NextIndex())];
    // One point short of the rival passes nobody, so the rival stays the next one and its score is
    // what is remembered.
    MsgSender::SendInt(MsgId::CompareScore, static_cast<int32_t>(next.score - 1));
    EXPECT_EQ(features::LiveRivalTracker::nextRivalScore, next.score);
    EXPECT_EQ(t.CurrentScore(), next.score - 1);
}

TEST_F(RivalFlow, TheTopOfThePageLoadsTheRowsAbove) {
    const features::LiveRivalTracker& t = Begin(20);
    const int64_t myRank = Long(MsgId::GetMyRank);
    ASSERT_GT(myRank, 1);
    // Past everybody on the page.
    MsgSender::SendInt(MsgId::CompareScore, 100000);
    // -1 means that no rival on the loaded page is left ahead; better ones may still exist above
    // the page.
    ASSERT_EQ(t.NextIndex(), -1);
    // The tracker is a live reference whose front entry can change with the load, so the best rank
    // is copied beforehand.
    const int64_t bestBefore = t.Scores().front().rank;
    MsgSender::SendNil(MsgId::RefashPhb);
    h_.Step(3);
    // Which case applies depends on how far up the first page reached. If it already began at rank
    // 1, there are no rows above to load.
    if (bestBefore > 1) {
        EXPECT_LT(t.Scores().front().rank, bestBefore) << "the rows above came in";
    } else {
        EXPECT_EQ(t.Scores().front().rank, 1) << "nothing above the top";
    }
}

TEST_F(RivalFlow, AnotherLevelOfTheSameBoardKeepsThePage) {
    const features::LiveRivalTracker& t = Begin(20);
    const int32_t next = t.NextIndex();
    // A running score of 21 serves as a marker: starting on a new board sets the score to 0, so
    // finding 21 afterwards shows that the page was kept.
    MsgSender::SendInt(MsgId::CompareScore, 21);
    MsgSender::SendString(MsgId::BeginRealTimePhb, core::AppParam::LeaderboardId);
    h_.Step(4);
    EXPECT_EQ(t.CurrentScore(), 21) << "no reload";
    // The index may have dropped, since 21 already passes a rival who stands at exactly 20.
    EXPECT_LE(t.NextIndex(), next);
    // A different board id does start afresh, on the same tracker object, so the reference t stays
    // usable.
    MsgSender::SendString(MsgId::BeginRealTimePhb, "CgkIotherboard0001");
    h_.Step(4);
    EXPECT_EQ(t.LeaderboardId(), "CgkIotherboard0001");
    EXPECT_EQ(t.CurrentScore(), 0);
}

}  // namespace
