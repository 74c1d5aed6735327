/*
 * Follows a promoted game from the store visit to the install, the Download task and the report to
 * the maker, and checks the window that lists the games. A visit raises the game's saved ClickNum;
 * when the game is later found installed, the visit turns into one download and one more pending
 * install to report. The pending count is saved until the server answers Ok. Tests set the saved
 * list, the installed games and the server's answers before Launch, then use Settle to let the
 * work finish. Relaunch checks what survives between two starts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/bus/MsgSender.h"
#include "engine/ui/EventContext.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "features/moregame/PromoFixture.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::MoreGameMgr;

// Store visits from the window, the installs that follow them, the Download task they
// count and the report that tells the maker. No promotion host: the list is the saved one.
class InstallReport : public test::PromoFixture {
protected:
    // Set here so that it is in place before a test launches. Reports are taken by default; a test
    // that needs a slow or unwilling server changes the answer itself.
    InstallReport() {
        promoHost_ = false;
        server_.Answer(kReport, 200, "Ok");
    }

    // Each close adds its flag to closedWith_, so the vector gives both the number of closings and
    // their results. The half second lets the window come up. The result may be null, and callers
    // check it.
    features::MoreGameWnd2* OpenWindow() {
        MsgSender::SendCallBackBool(MsgId::MoreGameOpen,
                                    [this](bool closed) { closedWith_.push_back(closed); });
        h_->RunFor(0.5);
        return Mgr()->Window();
    }
    // Null as long as there is no window or no component, which Entry treats as an empty list.
    std::shared_ptr<engine::ui::GList> List() const {
        auto com = Mgr()->Window() != nullptr ? Mgr()->Window()->Component() : nullptr;
        return com != nullptr ? com->GetChildAs<engine::ui::GList>("_List2") : nullptr;
    }
    // The shown entry with the game's name, or null.
    std::shared_ptr<engine::ui::GButton> Entry(const std::string& name) const {
        auto list = List();
        for (int i = 0; list != nullptr && i < list->NumItems(); ++i) {
            auto item = std::dynamic_pointer_cast<engine::ui::GButton>(list->GetChildAt(i));
            auto title = item != nullptr ? item->GetChild("title") : nullptr;
            if (title != nullptr && title->Text() == name) {
                return item;
            }
        }
        return nullptr;
    }
    // Needs a window. A missing panel or label gives a text that fails the comparison readably
    // instead of ending the test run.
    std::string DescText() const {
        auto panel = Mgr()->Window()->BottomPanel();
        auto desc = panel != nullptr ? panel->GetChild("_DescLab") : nullptr;
        return desc != nullptr ? desc->Text() : "<missing>";
    }
    // A report reads as a count, a bar and the key, so "3|appkey42" adds 3. The sum stays the same
    // however the installs are spread over reports.
    int ReportSum() const {
        int sum = 0;
        for (const std::string& log : Reports()) {
            sum += std::stoi(log.substr(0, log.find('|')));
        }
        return sum;
    }

    std::vector<bool> closedWith_;
};

TEST_F(InstallReport, OpeningAPromotedGameCountsAndReportsOnce) {
    SaveList({ReadyGame(1, "com.example.one", 1), ReadyGame(2, "com.example.two", 2)});
    Launch();
    Settle();
    EXPECT_TRUE(Reports().empty()) << "nothing to report yet";
    ASSERT_NE(OpenWindow(), nullptr);
    ASSERT_EQ(List()->NumItems(), 2);
    EXPECT_EQ(DescText(), "[color=#ff0000]0/2[/color] apps downloaded, claim your reward");

    // Watched from here on, so the counts below leave out what launching and opening sent.
    h_->Spy().Watch(MsgId::CompleteTask).Watch(MsgId::UmengLog).Watch(MsgId::RefashMainMoreGame);
    auto one = Entry("Game 1");
    ASSERT_NE(one, nullptr);
    one->FireClick();
    // The second click raises ClickNum to 2 and jumps to the store again, but it must not make the
    // later install count twice.
    one->FireClick();
    const auto jumps = h_->Host().CallsOf(kAds, "JumpAppStoreURL");
    ASSERT_EQ(jumps.size(), 2u);
    EXPECT_EQ(Arg(jumps[0], 1),
              "com.example.one&referrer=utm_source=com_voxa3d_game&utm_medium=com_voxa3d_game&utm_term=com_"
              "voxa3d_game"
              "&utm_content=com_voxa3d_game&utm_campaign=com_voxa3d_game");
    EXPECT_EQ(h_->Spy().All().back().text, "JumMoreGame");
    EXPECT_EQ(h_->Spy().All().back().text2, "com.example.one");
    // Read back from the store and not from the manager's own list, which proves that the visits
    // would survive the app being closed now.
    auto saved = MoreGameMgr::FromSaved(h_->Store().GetString(MoreGameMgr::kSaveKey, ""));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->ClickNum, 2) << "each visit is stored at once";

    // The player installs it and comes back to the game.
    installed_.insert("com.example.one");
    // Stands for the return to the game: the manager looks at the installed games again and finds
    // the new one.
    MsgSender::SendNil(MsgId::RefashMoreGame);
    Settle();
    EXPECT_EQ(h_->Spy().Count(MsgId::CompleteTask), 1) << "two visits, one install, one Download";
    EXPECT_EQ(h_->Spy().Count(MsgId::RefashMainMoreGame), 1) << "the home screen's badge is told";
    EXPECT_EQ(TaskProgress(core::TaskType::Download), 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1|appkey42"}));
    EXPECT_EQ(Pending(), 0) << "the report was taken";
    EXPECT_EQ(List()->NumItems(), 1) << "an installed game is not shown";
    // The installed game has left the list but stays in both numbers, so the text says 1 of 2 and
    // not 0 of 1.
    EXPECT_EQ(DescText(), "[color=#ff0000]1/2[/color] apps downloaded, claim your reward");

    // A refresh and a whole relaunch both find the same game installed again. Its visit has been
    // used up, so neither adds a download or a report.
    MsgSender::SendNil(MsgId::RefashMoreGame);
    Settle();
    Relaunch();
    Settle();
    EXPECT_EQ(TaskProgress(core::TaskType::Download), 1) << "counted once, not again at the next launch";
    EXPECT_EQ(Reports().size(), 1u);
}

// At start-up the task manager is not listening yet; the installs found then still count.
TEST_F(InstallReport, InstallsFoundAtLaunchCountTheirDownloads) {
    nlohmann::json waiting = Game(2, "com.example.two", 2);
    waiting["_ClickNum"] = 1;
    // Games 1 and 2 have a visit to their name and the third has none, so three installs make two
    // downloads. Game 2 counts although it is built with Game and not with ReadyGame.
    SaveList({ReadyGame(1, "com.example.one", 1, 1), waiting, ReadyGame(3, "com.example.three", 3, 0)});
    installed_ = {"com.example.one", "com.example.two", "com.example.three"};
    Launch();
    Settle();
    EXPECT_EQ(TaskProgress(core::TaskType::Download), 2);
    EXPECT_EQ(ReportSum(), 2);
    for (const auto& g : Mgr()->Games()) {
        // Using a visit sets it back to 0, which is what keeps the next launch from counting the
        // same install again.
        EXPECT_EQ(g->ClickNum, 0) << g->id;
    }
}

// Counts that come while a report is under way wait for its answer and go in the next
// one; the count is stored before it is sent, so a report that never returns loses nothing.
TEST_F(InstallReport, EveryInstallIsReportedOnceAndKeptUntilTheMakerTookIt) {
    nlohmann::json waiting = Game(2, "com.example.two", 2);
    waiting["_ClickNum"] = 1;
    SaveList({ReadyGame(1, "com.example.one", 1, 1), waiting});
    // Two installs are left over from an earlier run. The first one found now makes 3, which goes
    // out at once; the second makes 4 while that report is still waiting. When 3 is taken, 4 - 3 =
    // 1 is left for the second report.
    kept_[MoreGameMgr::kPendingKey] = int32_t{2};
    installed_ = {"com.example.one", "com.example.two"};
    server_.Stall(kReport);
    Launch();
    ASSERT_TRUE(h_->StepUntil([this] { return !Reports().empty(); }, 600));
    // Ten more steps give a second report the chance to appear, which it must not do while the
    // first is unanswered.
    h_->Step(10);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"3|appkey42"})) << "one report under way at a time";
    EXPECT_TRUE(Mgr()->ReportInFlight());
    EXPECT_EQ(Pending(), 4) << "stored before the answer";
    server_.ReleaseStalls();
    Settle();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"3|appkey42", "1|appkey42"}));
    EXPECT_EQ(ReportSum(), 4) << "two installs from before and two now";
    EXPECT_EQ(Pending(), 0);

    // An answer other than "Ok" keeps the count; the next launch sends it again.
    server_.Answer(kReport, 200, "busy");
    // The game is already installed, so setting a visit by hand and saving it makes the next
    // launch find one new install.
    Mgr()->Games()[0]->ClickNum = 1;
    MsgSender::SendNil(MsgId::SaveMoreGame);
    Relaunch();
    Settle();
    // Exactly one report joins the two from before: after "busy" there is no second try within the
    // same launch, and the count of 1 stays pending.
    EXPECT_EQ(Reports().size(), 3u);
    EXPECT_EQ(Reports().back(), "1|appkey42");
    EXPECT_EQ(Pending(), 1);
    // The line break after "Ok" must not turn the answer into a refusal. This launch sends the
    // kept count again and clears it.
    server_.Answer(kReport, 200, "Ok\n");
    Relaunch();
    Settle();
    EXPECT_EQ(Reports().size(), 4u);
    EXPECT_EQ(Reports().back(), "1|appkey42");
    EXPECT_EQ(Pending(), 0);
}

TEST_F(InstallReport, TheWindowShowsOneGameAGroupAndLeadsToTheChannelTheStoreAndTheTasks) {
    // Group 5 has three games, group 6 one, and group 7 one that is already installed. One entry
    // for each group with a game left makes two entries, while the text counts games and says 1 of
    // 5.
    SaveList({ReadyGame(1, "com.example.one", 5), ReadyGame(2, "com.example.two", 5),
              ReadyGame(3, "com.example.three", 5), ReadyGame(4, "com.example.four", 6),
              ReadyGame(5, "com.example.five", 7)});
    installed_ = {"com.example.five"};
    Launch();
    Settle();
    EXPECT_TRUE(MsgSender::SendNil(MsgId::MoreGameCanOpen)->AsBool());
    features::MoreGameWnd2* wnd = OpenWindow();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->IsOpen());
    EXPECT_EQ(DescText(), "[color=#ff0000]1/5[/color] apps downloaded, claim your reward");
    EXPECT_EQ(wnd->Component()->GetChild("_StartBtn")->Text(), "FOLLOW US");
    std::set<int> seenOfGroup;
    // Each refresh draws the list anew. Every draw must show one game of group 5, and over the
    // forty draws all three have to come up.
    for (int draw = 0; draw < 40; ++draw) {
        MsgSender::SendNil(MsgId::RefashMoreGame);
        ASSERT_EQ(List()->NumItems(), 2) << "groups 5 and 6";
        int ofGroup = 0;
        for (const auto& g : features::MoreGameWnd2::shownGames) {
            if (g->game_group == 5) {
                ++ofGroup;
                seenOfGroup.insert(g->id);
            }
        }
        EXPECT_EQ(ofGroup, 1);
    }
    EXPECT_EQ(seenOfGroup, (std::set<int>{1, 2, 3})) << "each game of the group gets its turn";

    h_->Spy().Watch(MsgId::OpenTaskWnd).Watch(MsgId::UmengLog);
    std::dynamic_pointer_cast<engine::ui::GButton>(wnd->Component()->GetChild("_StartBtn"))->FireClick();
    EXPECT_EQ(h_->Host().CallsOf(kAds, "JumpYoutubeURL").size(), 1u);
    std::dynamic_pointer_cast<engine::ui::GButton>(wnd->Component()->GetChild("_MoreBtn"))->FireClick();
    EXPECT_EQ(h_->Host().CallsOf(kAds, "JumpAppStore").size(), 1u);

    engine::ui::EventContext click;
    // The handler of the label is called directly, without a touch. It closes the window, and the
    // second that follows gives the closing time to end before the flags are read.
    wnd->BottomPanel()->GetChild("_DescLab")->OnClick().Call(click);
    h_->RunFor(1.0);
    EXPECT_FALSE(wnd->IsOpen());
    EXPECT_EQ(closedWith_, (std::vector<bool>{true}));
    EXPECT_EQ(h_->Spy().Count(MsgId::OpenTaskWnd), 1);

    // Opened again, the back key closes it without going to the tasks.
    OpenWindow();
    // The manager is expected to open the same window object again, so wnd from before is still
    // the one to look at.
    ASSERT_TRUE(wnd->IsOpen());
    h_->PressBack();
    h_->RunFor(1.0);
    EXPECT_FALSE(wnd->IsOpen());
    // The callback gets true for both ways of closing, so the flag does not tell them apart. The
    // count of OpenTaskWnd does: it stays at 1 after the back key.
    EXPECT_EQ(closedWith_, (std::vector<bool>{true, true}));
    EXPECT_EQ(h_->Spy().Count(MsgId::OpenTaskWnd), 1);
}

TEST_F(InstallReport, WithoutReadyGamesTheWindowCannotOpen) {
    nlohmann::json noIcon = Game(1, "com.example.one", 1);
    // Both entries drop out for different reasons: the first is not a ready game, and the second
    // is ready but carries the game's own id.
    SaveList({noIcon, ReadyGame(2, kOwn, 2)});
    Launch();
    Settle();
    EXPECT_FALSE(MsgSender::SendNil(MsgId::MoreGameCanOpen)->AsBool());
    EXPECT_TRUE(MoreGameMgr::readyGames.empty());
}

}  // namespace
