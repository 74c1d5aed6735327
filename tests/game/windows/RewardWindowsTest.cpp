// The piggy bank and the gift windows in a booted game: what they show, what each
// way of closing pays, and the two piggy videos that break the bank.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString2.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Transition.h"
#include "game/board/BoardRoot.h"
#include "game/board/GameScene.h"
#include "game/play/GameController.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/windows/CollectRewardWnd.h"
#include "game/windows/LevelRewardWnd.h"
#include "game/windows/PigOverWnd.h"
#include "game/windows/PigRewardWnd.h"
#include "game/windows/StarRewardWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::GameState;

// Stands in for the coin wallet and the ads manager: the coins paid in, a video answer
// that can be set, and the main window's openings.
class Payee : public core::MsgHandler {
public:
    Payee() {
        // Payments are logged one by one and not summed, so a gift paid twice shows as two entries
        // and not just as a larger total.
        Listen(MsgId::InCome, [this](core::IMsg& m) -> core::IMsgResult* {
            earned.push_back(static_cast<core::MsgInt&>(m).value);
            return nullptr;
        });
        Listen(MsgId::UmengLog, [this](core::IMsg& m) -> core::IMsgResult* {
            const auto& record = static_cast<core::MsgString2&>(m);
            // Other analytics events pass through here as well; the filter keeps the income
            // records, so the tests can compare the whole list.
            if (record.text1 == "InCome") {
                records.push_back(record.text2);
            }
            return nullptr;
        });
        Listen(MsgId::OpenMain, [this](core::IMsg&) -> core::IMsgResult* {
            ++mains;
            return nullptr;
        });
        Listen(MsgId::HasVideo, [this](core::IMsg&) { return core::MsgRstBool::Get(videoReady); });
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            // Counted before the answer, so a video that was left early still counts as asked for.
            ++videos;
            if (auto cb = static_cast<core::MsgCallBackBool&>(m).Cb) {
                cb(videoWatched);
            }
            return core::MsgRstInt::True();
        });
    }

    // Kept apart from `videoWatched` so that a test can offer a video that is ready and then have
    // it end unwatched.
    bool videoReady = true;
    bool videoWatched = true;
    int videos = 0;
    int mains = 0;
    std::vector<int32_t> earned;
    std::vector<std::string> records;
};

class RewardWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The saved level has started (it resets the level's stars), its tiles landed.
        ASSERT_TRUE(h_.StepUntil(
            [this] {
                // The registry, the controller, its window and the board come up in the course of
                // booting, so each is tested for null before the next is asked for.
                auto* c = h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
                return c != nullptr && c->Window() != nullptr && c->Window()->IsShown() &&
                       c->Window()->Board() != nullptr && !c->Window()->Board()->DropInPending();
            },
            900));
        h_.StepAdsManagerAside();
        payee_ = core::MsgHandler::Create<Payee>();
    }

    static std::shared_ptr<engine::ui::GButton> Button(const core::BaseWindow& wnd, const char* path) {
        return std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChildByPath(path));
    }
    static void Click(const core::BaseWindow& wnd, const char* path) {
        auto button = Button(wnd, path);
        ASSERT_NE(button, nullptr) << path;
        button->FireClick();
    }
    static std::string Text(const core::BaseWindow& wnd, const char* path) {
        auto obj = wnd.Component()->GetChildByPath(path);
        // A missing child reads as a text no label is expected to hold, so the comparison fails
        // with a readable message instead of a crash.
        return obj != nullptr ? obj->Text() : "<none>";
    }
    // A tap on the screen's lower left corner, outside every panel.
    void TapOutside() {
        // The point is given in UI units and turned into screen units, which is what the press
        // takes. The step between press and release lets the game see them as two separate events.
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen({30.0f, 1240.0f});
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }
    // Opens the window and lets its entry finish.
    void Show(core::BaseWindow& wnd) {
        wnd.Open();
        h_.RunFor(0.6);
        ASSERT_TRUE(wnd.IsOpen());
    }

    // Declared before the payee so that it outlives it. Windows made inside a test body are gone
    // before either of them.
    test::Harness h_;
    std::unique_ptr<Payee> payee_;
};

// How a gift window is closed: each way claims it once.
enum class Way { Receive, Video, CloseButton, Blank, CloseCall };

struct GiftCase {
    const char* gift;
    Way way;
    int32_t coins;
};

TEST_F(RewardWindows, EveryWayOfClosingAGiftPaysItOnceAndTheVideoMultipliesIt) {
    // The video multiplies the base by 2 for collect (100 to 200), by 3 for level (50 to 150) and
    // by 4 for star (30 to 120). The other ways pay the plain base.
    const GiftCase cases[] = {
        {"collect", Way::Receive, 100}, {"collect", Way::Video, 200},     {"collect", Way::CloseButton, 100},
        {"collect", Way::Blank, 100},   {"collect", Way::CloseCall, 100}, {"level", Way::Receive, 50},
        {"level", Way::Video, 150},     {"level", Way::Blank, 50},        {"star", Way::Receive, 30},
        {"star", Way::Video, 120},      {"star", Way::CloseButton, 30},
    };
    for (const GiftCase& c : cases) {
        SCOPED_TRACE(std::string(c.gift) + " way " + std::to_string(static_cast<int>(c.way)));
        GameState::progress.lives = 2;
        GameState::progress.bonusMs = 0.0;
        // Values above what a gift uses up leave a remainder to check: the level gift takes 10
        // from 12 and leaves 2, the star chest takes 1500 from 1600 and leaves 100. A reset to
        // zero would fail both.
        GameState::progress.levelGift = 12;
        GameState::progress.stars = 1600;
        GameState::progress.collect.target = 6;
        GameState::progress.collect.collected = 6;
        payee_->earned.clear();
        payee_->records.clear();
        payee_->mains = 0;
        std::unique_ptr<game::GiftWnd> wnd;
        const std::string gift = c.gift;
        if (gift == "collect") {
            wnd = std::make_unique<game::CollectRewardWnd>();
        } else if (gift == "level") {
            wnd = std::make_unique<game::LevelRewardWnd>();
        } else {
            wnd = std::make_unique<game::StarRewardWnd>();
        }
        Show(*wnd);
        // The labels are compared with the window's own numbers, while the coins paid are compared
        // with the table further down, so the two cannot be wrong together unnoticed.
        EXPECT_EQ(Text(*wnd, "_CoinLabel"), "x" + std::to_string(wnd->BaseCoins()));
        EXPECT_EQ(Text(*wnd, "_LookAdsBtn"), "x" + std::to_string(wnd->BaseCoins() * wnd->VideoMultiplier()));
        EXPECT_TRUE(wnd->SparklesShown());
        EXPECT_TRUE(Button(*wnd, "_LookAdsBtn")->Enabled());
        switch (c.way) {
            case Way::Receive:
                Click(*wnd, "_ReceiveBtn");
                break;
            case Way::Video:
                Click(*wnd, "_LookAdsBtn");
                break;
            case Way::CloseButton:
                Click(*wnd, "_BtmPanel._CloseBtn");
                break;
            case Way::Blank:
                TapOutside();
                break;
            case Way::CloseCall:
                wnd->Close();
                break;
        }
        // Taps while the coins fly claim nothing more.
        h_.RunFor(0.3);
        // A window that has already gone needs no second try. One still open gets both a tap and a
        // Close, the two kinds of claim that could slip in during the flight.
        if (wnd->IsOpen()) {
            Click(*wnd, "_ReceiveBtn");
            wnd->Close();
        }
        ASSERT_TRUE(h_.StepUntil([&] { return !wnd->IsOpen(); }, 600));
        h_.RunFor(0.5);
        // An ASSERT, because the next line reads the first entry and must not run on an empty
        // list.
        ASSERT_EQ(payee_->earned.size(), 1u);
        EXPECT_EQ(payee_->earned[0], c.coins);
        EXPECT_FALSE(wnd->SparklesShown());
        if (gift == "collect") {
            // The collect gift also fills the lives from 2 to the maximum, starts a whole bonus
            // period and clears the task's target, whichever way it was closed.
            EXPECT_EQ(GameState::progress.lives, GameState::kMaxLives);
            EXPECT_EQ(GameState::progress.bonusMs, GameState::kBonusPeriodMs);
            EXPECT_EQ(GameState::progress.collect.target, 0);
            EXPECT_EQ(payee_->mains, 1);
            // The record carries the sum really paid, so the video case ends in 200 and the others
            // in 100.
            EXPECT_EQ(payee_->records, std::vector<std::string>{"收集任务奖励：" + std::to_string(c.coins)});
        } else if (gift == "level") {
            EXPECT_EQ(GameState::progress.levelGift, 2);
            // Lives stay at the 2 set above: this gift pays coins and touches no lives.
            EXPECT_EQ(GameState::progress.lives, 2);
            EXPECT_EQ(payee_->records, std::vector<std::string>{"在线奖励=>" + std::to_string(c.coins)});
        } else {
            EXPECT_EQ(GameState::progress.stars, 100);
            EXPECT_EQ(payee_->mains, 1);
            EXPECT_TRUE(payee_->records.empty()) << "the chest's coins are no analytics record";
        }
    }
}

TEST_F(RewardWindows, AGiftVideoNotWatchedOrNotReadyChangesNothing) {
    game::StarRewardWnd wnd;
    GameState::progress.stars = 1500;
    Show(wnd);
    // Ready but not watched: the request goes out once, then the window stays open with the stars
    // unspent.
    payee_->videoWatched = false;
    Click(wnd, "_LookAdsBtn");
    h_.RunFor(0.5);
    EXPECT_EQ(payee_->videos, 1);
    EXPECT_TRUE(wnd.IsOpen());
    EXPECT_EQ(GameState::progress.stars, 1500);
    payee_->videoReady = false;
    h_.Step();
    EXPECT_FALSE(Button(wnd, "_LookAdsBtn")->Enabled());
    Click(wnd, "_LookAdsBtn");
    // Still 1: a click on the disabled button asks for no further video.
    EXPECT_EQ(payee_->videos, 1);
    // Closing still pays the base of 30, and pays it once, so the unwatched video neither used the
    // gift up nor paid anything in advance.
    wnd.Close();
    ASSERT_TRUE(h_.StepUntil([&] { return !wnd.IsOpen(); }, 600));
    EXPECT_EQ(payee_->earned, std::vector<int32_t>{30});
}

TEST_F(RewardWindows, TheControllerOpensEachGiftOnItsMessage) {
    auto* controller = h_.Registry()->Find<game::GameController>();
    ASSERT_NE(controller, nullptr);
    // Getters are kept instead of pointers because the window is null until its message arrives;
    // asking again after the send finds the new one.
    const std::vector<std::pair<MsgId, std::function<core::BaseWindow*()>>> cases = {
        {MsgId::OpenStarReward,
         [&] { return static_cast<core::BaseWindow*>(controller->StarRewardWindow()); }},
        {MsgId::OpenLevelReward,
         [&] { return static_cast<core::BaseWindow*>(controller->LevelRewardWindow()); }},
        {MsgId::OpenCollectReward,
         [&] { return static_cast<core::BaseWindow*>(controller->CollectRewardWindow()); }},
    };
    for (const auto& [id, window] : cases) {
        EXPECT_EQ(window(), nullptr) << "made on first use";
        core::MsgSender::SendNil(id);
        h_.Step();
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->IsShown());
        // Close claims the gift before the window goes, so the wait is a long one; the next
        // message is then sent with this window out of the way.
        window()->Close();
        ASSERT_TRUE(h_.StepUntil([&] { return !window()->IsOpen(); }, 600));
    }
}

// The bar, its page and the coins a level drops into the piggy bank (half its stars,
// rounded down, up to the cap), then five drops and the close a second after the last.
TEST_F(RewardWindows, ThePiggyTakesHalfTheStarsDropsFiveCoinsAndClosesASecondAfterTheLast) {
    struct Case {
        int32_t level;
        int32_t piggy;
        int32_t stars;
        int32_t after;
        int page;
    };
    // The page follows the amount at opening: 0 while there is room, 1 for a bank already at 2000.
    // With 31 stars half is 15, so 1200 becomes 1215; with 12 stars the 6 coins find no room and
    // 2000 stays.
    const Case cases[] = {
        {16, 1995, 9, 1999, 0},  // 9 / 2 is 4
        {16, 1996, 9, 2000, 0},  // capped
        {15, 1200, 31, 1215, 0},
        {16, 2000, 12, 2000, 1},  // full already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.piggy) + " + " + std::to_string(c.stars) + " stars");
        GameState::progress.level = c.level;
        GameState::progress.piggyCoins = c.piggy;
        GameState::play.levelStars = c.stars;
        // The log is emptied for each case, so the count of five below holds this round's drops
        // alone.
        h_.Spy().Clear();
        h_.Spy().Watch(MsgId::PlayClipSound);
        // Declared before the window, so the close action's reference stays valid for as long as
        // the window lives.
        int closed = 0;
        game::PigOverWnd wnd;
        wnd.SetCloseAction([&] { ++closed; });
        wnd.Open();
        // A single step and not Show, whose 0.6 seconds would use up part of the second timed
        // below.
        h_.Step();
        auto com = wnd.Component();
        auto bar = std::dynamic_pointer_cast<engine::ui::GProgressBar>(com->GetChild("_Bar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Max(), 2000);
        EXPECT_EQ(bar->Value(), c.piggy);
        EXPECT_EQ(com->GetController("_Model")->SelectedIndex(), c.page);
        EXPECT_FALSE(wnd.Filling());
        h_.RunFor(0.9);
        EXPECT_EQ(GameState::progress.piggyCoins, c.piggy) << "the bank fills after a second";
        // 0.9 and 0.2 seconds make 1.1, so the two checks stand on either side of the one second
        // mark.
        h_.RunFor(0.2);
        EXPECT_EQ(GameState::progress.piggyCoins, c.after);
        engine::ui::Transition* drop = com->GetTransition(game::PigOverWnd::kDropTransition);
        ASSERT_NE(drop, nullptr);
        // Both conditions are needed: no drops left to start does not mean that the last one has
        // finished playing, and the closing second is counted from its end.
        ASSERT_TRUE(h_.StepUntil([&] { return wnd.DropsLeft() == 0 && !drop->Playing(); }, 600));
        int drops = 0;
        for (const auto& seen : h_.Spy().All()) {
            // Other clips may be played meanwhile, so a sound counts when both its message and its
            // name match the drop.
            drops += seen.id == MsgId::PlayClipSound && seen.text == game::PigOverWnd::kDropSound ? 1 : 0;
        }
        EXPECT_EQ(drops, 5);
        // The bar may still hold a fraction after its movement; half a coin of tolerance is small
        // enough to tell 1999 from 2000.
        EXPECT_NEAR(bar->Value(), c.after, 0.5);
        h_.RunFor(0.9);
        EXPECT_TRUE(wnd.IsOpen()) << "a second after the last drop, not sooner";
        EXPECT_FALSE(wnd.IsClosing());
        ASSERT_TRUE(h_.StepUntil([&] { return !wnd.IsOpen(); }, 120));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(drops, 5);
    }
}

TEST_F(RewardWindows, ThePiggyVideoStaysOffBelowAFullBank) {
    // One coin below the cap, while the payee reports a video as ready, so the bank alone keeps
    // the button off.
    GameState::progress.piggyCoins = 1999;
    game::PigRewardWnd wnd;
    Show(wnd);
    EXPECT_FALSE(Button(wnd, "_LookAdsBtn")->Enabled());
    Click(wnd, "_LookAdsBtn");
    h_.RunFor(0.2);
    EXPECT_EQ(payee_->videos, 0);
    EXPECT_EQ(wnd.Views(), 0);
    EXPECT_EQ(Text(wnd, "_LookAdsBtn"), "500");
    // The bank is filled behind the open window, which has to notice it within a step.
    GameState::progress.piggyCoins = 2000;
    h_.Step();
    EXPECT_TRUE(Button(wnd, "_LookAdsBtn")->Enabled());
    // A full bank is not enough either: the button needs the cap reached and a video ready at the
    // same time.
    payee_->videoReady = false;
    h_.Step();
    EXPECT_FALSE(Button(wnd, "_LookAdsBtn")->Enabled());
}

}  // namespace

namespace {

// Boots a game whose store holds the piggy video count of an earlier run.
void BootWithViews(test::Harness& h, std::optional<int32_t> views) {
    h.Store().SetInt(game::GameState::kPiggyKey, game::GameState::kPiggyCap);
    if (views) {
        h.Store().SetInt(game::PigRewardWnd::kViewsKey, *views);
    }
    h.Boot();
    ASSERT_TRUE(h.StepUntil(
        [&] {
            auto* c = h.Registry() != nullptr ? h.Registry()->Find<game::GameController>() : nullptr;
            return c != nullptr && c->Window() != nullptr && c->Window()->IsShown();
        },
        900));
}

// The window's occluder stands and takes the taps (asking IsInteractive would make one).
bool Blocked(const core::BaseWindow& wnd) {
    auto occluder = wnd.Occluder();
    return occluder != nullptr && occluder->Touchable();
}

// For labels that wrap the number in other words, so a test names just the part that matters to
// it.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The first video of a full piggy bank counts and pays nothing; the count outlives the
// window and the run; the second pays 500 coins, empties the bank and lets taps through.
TEST(PiggyVideos, TheFirstCountsAcrossARestartAndTheSecondBreaksTheBank) {
    // Stays -1 unless the first run gets as far as reading the store, and a missing key also reads
    // as -1, so the check for 1 after the block catches both.
    int32_t stored = -1;
    {
        // The block ends the first game before the second one is built. What the second run learns
        // of the first is the number in `stored`.
        test::Harness h({.boot = false});
        BootWithViews(h, std::nullopt);
        h.StepAdsManagerAside();
        auto payee = core::MsgHandler::Create<Payee>();
        game::PigRewardWnd wnd;
        wnd.Open();
        h.RunFor(0.6);
        EXPECT_EQ(wnd.Views(), 0);
        EXPECT_TRUE(Contains(wnd.Component()->GetChild("_AdsNum")->Text(), "0/2"));
        EXPECT_TRUE(Contains(wnd.Component()->GetChild("_DescLabel")->Text(), "[color=#EFDC53]2000[/color]"));
        auto video = std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChild("_LookAdsBtn"));
        ASSERT_NE(video, nullptr);
        EXPECT_TRUE(video->Enabled());
        video->FireClick();
        // Long enough for a payment to show up, so the empty list below means that none was made.
        h.RunFor(2.0);
        EXPECT_EQ(payee->videos, 1);
        EXPECT_EQ(wnd.Views(), 1);
        EXPECT_TRUE(Contains(wnd.Component()->GetChild("_AdsNum")->Text(), "1/2"));
        EXPECT_TRUE(payee->earned.empty());
        EXPECT_EQ(game::GameState::progress.piggyCoins, game::GameState::kPiggyCap);
        // The first video must not leave the screen blocked, or the player could neither close the
        // window nor ask for the second.
        EXPECT_FALSE(Blocked(wnd));
        // Closed and opened again: still one of two.
        wnd.Close();
        ASSERT_TRUE(h.StepUntil([&] { return !wnd.IsOpen(); }, 300));
        wnd.Open();
        h.Step();
        EXPECT_EQ(wnd.Views(), 1);
        // The count is in the store itself, saved, not waiting in the preference cache.
        stored = h.Store().GetInt(game::PigRewardWnd::kViewsKey, -1);
        wnd.Destroy();
    }
    ASSERT_EQ(stored, 1);
    test::Harness h({.boot = false});
    // The new store gets the saved count and a full bank again, so this game starts where the
    // first one stopped, at one of two.
    BootWithViews(h, stored);
    h.StepAdsManagerAside();
    auto payee = core::MsgHandler::Create<Payee>();
    game::PigRewardWnd wnd;
    wnd.Open();
    h.RunFor(0.6);
    EXPECT_EQ(wnd.Views(), 1);
    EXPECT_TRUE(Contains(wnd.Component()->GetChild("_AdsNum")->Text(), "1/2"));
    std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChild("_LookAdsBtn"))->FireClick();
    // The coins come some time after the click, so the test waits for the payment itself and not
    // for a fixed time.
    ASSERT_TRUE(h.StepUntil([&] { return !payee->earned.empty(); }, 600));
    h.Step();
    EXPECT_EQ(payee->earned, std::vector<int32_t>{500});
    EXPECT_EQ(payee->records, std::vector<std::string>{"金猪看视频送：500"});
    EXPECT_EQ(game::GameState::progress.piggyCoins, 0);
    // The second view brings the count back to 0 and does not leave it at 2; the store is checked
    // as well, so a later run begins a new pair.
    EXPECT_EQ(wnd.Views(), 0);
    EXPECT_TRUE(Contains(wnd.Component()->GetChild("_AdsNum")->Text(), "0/2"));
    EXPECT_TRUE(Contains(wnd.Component()->GetChild("_DescLabel")->Text(), "[color=#EFDC53]0[/color]"));
    EXPECT_EQ(h.Store().GetInt(game::PigRewardWnd::kViewsKey, -1), 0);
    // Paid: the window takes taps again and its close button closes it.
    EXPECT_FALSE(Blocked(wnd));
    std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChildByPath("_BtmPanel._CloseBtn"))
        ->FireClick();
    ASSERT_TRUE(h.StepUntil([&] { return !wnd.IsOpen(); }, 300));
}

// A damaged count reads as none watched.
TEST(PiggyVideos, AStoredCountOutsideZeroAndOneStartsFromZero) {
    // A finished pair goes back to 0, so a kept count is 0 or 1; 2 is the nearest value above that
    // range, and -3 lies below it. Each value needs its own harness because the store is filled
    // before the boot.
    for (int32_t bad : {-3, 2, 77}) {
        test::Harness h({.boot = false});
        BootWithViews(h, bad);
        game::PigRewardWnd wnd;
        wnd.Open();
        h.Step();
        EXPECT_EQ(wnd.Views(), 0) << bad;
        wnd.Destroy();
    }
}

}  // namespace
