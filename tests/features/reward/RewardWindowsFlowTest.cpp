// The free-coin windows in the whole game, booted headless: what each pays, when it
// opens again, and what survives a restart (the harness started again on the same
// store, its clock moved by whole days) and a clock set back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/prefs/PrefValue.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
#include "features/online/OnlineTimeBtn.h"
#include "features/reward/DayRewardMgr.h"
#include "features/social/GoodMgr.h"
#include "features/social/GoodWnd.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::DayRewardMgr;
using features::DayRewardWnd;
using features::FreeCoinsWnd;
using features::OnlineRewardWnd;
using features::SignWnd;

// The start is ten in the morning and the clock moves by whole days, so the seconds a test plays
// through stay far from midnight. Restart(1) therefore lands on the next calendar day and
// Restart(0) on the same one.
constexpr double kDay = 86400.0;
// 2024-12-27 10:00, local wall clock.
constexpr double kStart = 1735293600.0;

// Rewarded videos as a test scripts them: ready or not, watched to the end or not.
class Videos : public core::MsgHandler {
public:
    // Both handlers read the fields when the message arrives, so a test may change ready or
    // watched between two taps and the next request follows it. The handlers hold this, so the
    // object must stay at its address; the fixture keeps it behind a unique_ptr.
    Videos() {
        Listen(MsgId::HasVideo, [this](core::IMsg&) { return core::MsgRstBool::Get(ready); });
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            // Counted before the outcome is known: a video left half-way raises shown just as a
            // finished one does.
            ++shown;
            // The callback runs inside the send, before the result is returned. A test can
            // therefore check the window's reaction right after Tap, with no wait for a video to
            // end.
            if (auto cb = static_cast<core::MsgCallBackBool&>(m).Cb) {
                cb(ready && watched);
            }
            return core::MsgRstInt::True();
        });
    }
    bool ready = true;
    bool watched = true;
    int shown = 0;
};

// A missing key comes back as the key in angle brackets instead of an empty string, so a failed
// comparison prints which text was absent.
std::string Localized(std::string_view key) {
    return core::Localization::Get(key).value_or("<" + std::string(key) + ">");
}

// Each Start builds a new harness, so pointers taken from Mgr(), Controller() or a window die at
// Restart and have to be fetched again. Coin balances are plain numbers and may be kept across
// restarts, which is how the tests add up several claims.
class RewardFlow : public ::testing::Test {
protected:
    void SetUp() override { Start(kStart, {}); }
    void TearDown() override {
        // The listener goes first, while the harness it was registered under still exists; Restart
        // keeps the same order.
        videos_.reset();
        h_.reset();
    }

    // Launches the game and returns with a level on screen. An empty map means a first launch, for
    // which two values are seeded; a filled one is taken over as the whole store. An ASSERT that
    // fails in here ends this function alone, so a test that came through Restart goes on with its
    // next line.
    void Start(double wall, std::map<std::string, engine::PrefValue, std::less<>> saved) {
        // Booting is held back so that the store can be filled first; otherwise the launch would
        // start without the values written below.
        h_ = std::make_unique<test::Harness>(test::HarnessOptions{.localWallStart = wall, .boot = false});
        if (saved.empty()) {
            h_->Store().SetInt(game::GuideSteps::kPrefKey, 1);
            h_->Store().SetInt(game::GameState::kLevelKey, 2);
        } else {
            h_->Store().Adopt(std::move(saved));
        }
        h_->Boot();
        // The first wait below needs this message counted, and counting begins here, so it has to
        // be in place before any frame is stepped.
        h_->Spy().Watch(MsgId::AutoOpenWnd);
        // Polled from the first frame on, when registry, controller, window and board may not
        // exist yet; each test guards the one after it. A board counts as ready once it has pieces
        // and none is still to drop in.
        auto levelReady = [this] {
            game::Voxa3dGameWnd* w = Controller() != nullptr ? Controller()->Window() : nullptr;
            return Mgr() != nullptr && w != nullptr && w->IsShown() && w->Board() != nullptr &&
                   w->Board()->Count() > 0 && !w->Board()->DropInPending();
        };
        auto homeShown = [this] {
            features::MainMgr* main =
                h_->Registry() != nullptr ? h_->Registry()->Find<features::MainMgr>() : nullptr;
            return main != nullptr && main->Window() != nullptr && main->Window()->IsShown();
        };
        // A later launch opens on the home screen, where the player presses play.
        // The splash is gone once the launch's windows were opened.
        h_->StepUntil(
            [&] { return h_->Spy().Count(MsgId::AutoOpenWnd) > 0 && (levelReady() || homeShown()); }, 900);
        // Skipped when the launch went straight into a level. Otherwise the home screen is up, and
        // anything lying over it has to go before the level is asked for.
        if (!levelReady()) {
            // Every second launch asks for a rating over the home screen; the player declines.
            auto* good = h_->Registry()->Find<features::GoodMgr>();
            if (good != nullptr && good->Window() != nullptr && good->Window()->IsOpen()) {
                h_->RunFor(0.5);  // its opening animation
                Tap(good->Window()->CloseButton());
                ASSERT_TRUE(WaitClosed(*good->Window()));
            }
            core::MsgSender::SendNil(MsgId::OpenVoxa3d);
        }
        // Already true after a launch into the level, so it costs nothing there; after the home
        // screen it waits up to 900 frames, 15 seconds at 60 a second.
        ASSERT_TRUE(h_->StepUntil(levelReady, 900));
    }
    // The app quits (its saves written, as on any way out) and starts days later on the
    // same store; a negative count sets the clock back.
    void Restart(double days) {
        // The order matters: pending saves are flushed into the store, then the values and the
        // clock are copied out while the old harness is alive. It is destroyed before Start,
        // because make_unique there would otherwise build the new one while the old one still ran.
        core::PlayerPrefsMgr::FlushNow();
        auto saved = h_->Store().Values();
        // Counted from the present clock, not from kStart, so moves add up: Restart(-1) followed
        // by Restart(1) returns to the day it began on.
        const double wall = h_->Clock().LocalWallSeconds() + days * kDay;
        videos_.reset();
        h_.reset();
        Start(wall, std::move(saved));
    }
    // Replaces the game's own ads manager as the one who answers video requests. Until a test
    // calls this the video buttons are grey. The replacement ends with Restart, so it must be
    // asked for again in the new launch, where shown counts from 0.
    Videos& UseVideos() {
        if (videos_ == nullptr) {
            h_->StepAdsManagerAside();
            videos_ = core::MsgHandler::Create<Videos>();
        }
        return *videos_;
    }

    game::GameController* Controller() const {
        return h_->Registry() != nullptr ? h_->Registry()->Find<game::GameController>() : nullptr;
    }
    DayRewardMgr* Mgr() const {
        return h_->Registry() != nullptr ? h_->Registry()->Find<DayRewardMgr>() : nullptr;
    }
    // Asked over the message bus, so it gives the balance of the game now running, including
    // anything paid during its launch.
    static int32_t Coins() { return MsgSender::GetCoin(); }

    // A finger on the middle of an object, press and release a frame apart.
    void Tap(const std::shared_ptr<engine::ui::GObject>& object) {
        // A null object fails the test and sends no touch, but the ASSERT returns from Tap alone
        // and the caller carries on.
        ASSERT_NE(object, nullptr);
        TapAt(object->LocalToGlobal(object->Size() * 0.5f));
    }
    // Takes UI units and converts them to the screen pixels the input expects. The touch passes
    // through the real input path, so what lies on top at that point gets it. Two frames go by per
    // tap, which counts where a test stops the app in mid-flight.
    void TapAt(glm::vec2 ui) {
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(ui);
        h_->Press(at);
        h_->Step();
        h_->Release(at);
        h_->Step();
    }
    // Gives null both for a window without a component and for an unknown name.
    static std::shared_ptr<engine::ui::GObject> Child(const core::BaseWindow& w, const char* name) {
        auto com = w.Component();
        return com != nullptr ? com->GetChild(name) : nullptr;
    }
    // Runs until the window has gone (its coins landed), at most seconds.
    bool WaitClosed(const core::BaseWindow& w, double seconds = 6.0) {
        // Converts seconds to frames at 60 a second, 360 for the default. It waits for IsOpen to
        // fall, which happens after IsClosing has begun, so a payment that lands during the
        // closing is in the balance by then.
        return h_->StepUntil([&] { return !w.IsOpen(); }, static_cast<int>(seconds * 60));
    }

    std::unique_ptr<test::Harness> h_;
    std::unique_ptr<Videos> videos_;
};

// Three ways of closing, each on a fresh opening and measured against its own starting balance.
// Three taps follow one another every time, and together they may pay 40 once.
TEST_F(RewardFlow, TheOnlineGiftPaysFortyHoweverItIsClosedAndOnlyOnce) {
    struct Way {
        const char* what;
        // Where the finger goes, in UI units.
        std::function<glm::vec2(const OnlineRewardWnd&)> at;
    };
    auto middle = [](const std::shared_ptr<engine::ui::GObject>& o) {
        return o->LocalToGlobal(o->Size() * 0.5f);
    };
    // The points are worked out from the open window when a way is tried, since a button's place
    // is known only once the window is laid out. The last one is a fixed spot that hits no button.
    const Way ways[] = {
        {"the receive button", [&](const OnlineRewardWnd& w) { return middle(Child(w, "_ReceiveBtn")); }},
        {"the close button", [&](const OnlineRewardWnd& w) { return middle(w.CloseButton()); }},
        {"the blank below the panel", [](const OnlineRewardWnd&) { return glm::vec2(40.0f, 1240.0f); }},
    };
    for (const Way& way : ways) {
        MsgSender::SendNil(MsgId::OpenOnlineRewardWnd);
        OnlineRewardWnd* w = Mgr()->OnlineReward();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsShown()) << way.what;
        h_->Step();
        EXPECT_EQ(Child(*w, "_CoinLabel")->Text(), "x40");
        EXPECT_EQ(Child(*w, "_LookAdsBtn")->Text(), "x120");
        EXPECT_EQ(Child(*w, "_ReceiveBtn")->Text(), Localized("领取"));
        EXPECT_EQ(w->TitleField()->Text(), Localized("在线礼包"));
        EXPECT_TRUE(w->Sparkles().Shown(0) && w->Sparkles().Shown(1)) << "the stars over the coins";
        // Nobody shows videos yet: the video button is grey, the gift is still there.
        EXPECT_FALSE(Child(*w, "_LookAdsBtn")->Enabled());

        const int32_t before = Coins();
        // Kept from before the first tap, so the second one falls on the same spot even if the
        // closing window has begun to move.
        const glm::vec2 at = way.at(*w);
        TapAt(at);
        TapAt(at);
        Tap(Child(*w, "_ReceiveBtn"));
        ASSERT_TRUE(WaitClosed(*w)) << way.what;
        // Half a second more after the window has gone, so that a second payment arriving late
        // would show in the difference.
        h_->RunFor(0.5);
        EXPECT_EQ(Coins() - before, 40) << way.what;
        // What is owed is the record that a restart pays out. It must be back at 0 here, or the
        // next launch would pay the 40 again.
        EXPECT_EQ(OnlineRewardWnd::Owed().Owed(), 0);
        EXPECT_FALSE(w->Sparkles().Shown(0));
    }
}

TEST_F(RewardFlow, TheGameWindowsOnlineButtonOpensTheGiftWhichPaysOncePerClaim) {
    // Written before the restart so that the new launch finds the time already saved; Restart
    // flushes it into the store.
    core::PlayerPrefsMgr::SetInt(features::OnlineTimeBtn::kPrefKey, 2000);
    Restart(0);
    auto button = Controller()->Window()->Component()->GetChildAs<engine::ui::GComponent>("_OnlineTimeBtn");
    ASSERT_NE(button, nullptr);
    h_->RunFor(2.5);
    ASSERT_EQ(button->GetController(features::OnlineTimeBtn::kStatusName)->SelectedIndex(),
              features::OnlineTimeBtn::kClaimable);
    const int32_t before = Coins();
    Tap(button);
    OnlineRewardWnd* w = Mgr()->OnlineReward();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsShown());
    EXPECT_EQ(w->BaseReward(), 40);
    Tap(Child(*w, "_ReceiveBtn"));
    ASSERT_TRUE(WaitClosed(*w));
    EXPECT_EQ(Coins() - before, 40);
    // The next ten minutes have begun: another tap opens nothing.
    Tap(button);
    // The same launch is still running, so w stays valid and a refused opening shows as a window
    // that remains closed.
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(Coins() - before, 40);
}

TEST_F(RewardFlow, AWatchedVideoTriplesTheOnlineGiftAndAnUnfinishedOneChangesNothing) {
    // In place before the window opens, so that its video button comes up enabled.
    Videos& videos = UseVideos();
    MsgSender::SendNil(MsgId::OpenOnlineRewardWnd);
    OnlineRewardWnd* w = Mgr()->OnlineReward();
    h_->Step();
    ASSERT_TRUE(Child(*w, "_LookAdsBtn")->Enabled());

    videos.watched = false;
    const int32_t before = Coins();
    Tap(Child(*w, "_LookAdsBtn"));
    EXPECT_EQ(videos.shown, 1);
    // A second is played so that a closing started by mistake would have time to show.
    h_->RunFor(1.0);
    EXPECT_TRUE(w->IsShown()) << "a video left half-way closes nothing";
    EXPECT_EQ(w->Multiplier(), 1);

    videos.watched = true;
    Tap(Child(*w, "_LookAdsBtn"));
    // Set by the time Tap returns, as the callback runs within the request. 40 times 3 gives the
    // 120 checked at the end.
    EXPECT_EQ(w->Multiplier(), 3);
    Tap(Child(*w, "_LookAdsBtn"));
    EXPECT_EQ(videos.shown, 2) << "no second video while the coins fly";
    ASSERT_TRUE(WaitClosed(*w));
    EXPECT_EQ(Coins() - before, 120);
}

TEST_F(RewardFlow, AnOnlineGiftLeftOpenOrStillInTheAirIsPaidOnceAtTheNextStart) {
    MsgSender::SendNil(MsgId::OpenOnlineRewardWnd);
    // Read with the gift open and still unpaid; the same balance serves for the whole test, across
    // three restarts.
    const int32_t before = Coins();
    Restart(0);
    EXPECT_EQ(Coins() - before, 40)
        << "the button had started the next ten minutes: the gift was the player's";
    // A second restart with nothing new owed shows that the first one cleared the record as it
    // paid.
    Restart(0);
    EXPECT_EQ(Coins() - before, 40);

    UseVideos();
    MsgSender::SendNil(MsgId::OpenOnlineRewardWnd);
    h_->Step();
    Tap(Child(*Mgr()->OnlineReward(), "_LookAdsBtn"));
    // Five frames after the tap the closing has begun but the coins have not landed, which is the
    // moment the app is stopped.
    h_->Step(5);
    ASSERT_TRUE(Mgr()->OnlineReward()->IsClosing()) << "the coins are in the air";
    Restart(0);
    // 40 from the first gift and 40 times 3 from the second, whose multiplier must have been saved
    // with it.
    EXPECT_EQ(Coins() - before, 160);
    EXPECT_EQ(OnlineRewardWnd::Owed().Owed(), 0);
}

// The gifts run 50, 60, 70 and then 50 again. The third claim comes three days after the second
// and still pays 70: days left out do not set this cycle back, unlike the sign-in's.
TEST_F(RewardFlow, TheDailyGiftCyclesOverTheDaysItIsClaimedOncePerDay) {
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    EXPECT_EQ(Mgr()->DayReward(), nullptr) << "not in the very first launch";

    struct Claim {
        double daysLater;
        int32_t gift;
        std::string tomorrow;
    };
    // The texts are made here, in the first launch, and compared after restarts, which holds as
    // long as the language stays the same.
    const std::vector<Claim> claims = {
        {1, 50, core::FormatText(Localized("明天可领{0}金币"), std::vector<std::string>{"60"})},
        {1, 60, core::FormatText(Localized("明天可领{0}金币"), std::vector<std::string>{"70"})},
        {3, 70, Localized("明天超级大奖励")},
        {1, 50, core::FormatText(Localized("明天可领{0}金币"), std::vector<std::string>{"60"})},
    };
    for (size_t i = 0; i < claims.size(); ++i) {
        Restart(claims[i].daysLater);
        MsgSender::SendNil(MsgId::OpenDayRewardWnd);
        DayRewardWnd* w = Mgr()->DayReward();
        ASSERT_NE(w, nullptr) << "claim " << i;
        ASSERT_TRUE(w->IsShown()) << "claim " << i;
        h_->Step();
        EXPECT_EQ(Child(*w, "_DescLabel2")->Text(), std::to_string(claims[i].gift)) << i;
        EXPECT_EQ(Child(*w, "_ClaimBtn")->Text(), std::to_string(claims[i].gift)) << i;
        // The video button shows four times the gift: 200, 240 and 280 for 50, 60 and 70.
        EXPECT_EQ(Child(*w, "_LookAdsBtn")->Text(), std::to_string(claims[i].gift * 4)) << i;
        EXPECT_EQ(Child(*w, "_DescLabel")->Text(), claims[i].tomorrow) << i;
        EXPECT_EQ(w->TitleField()->Text(), Localized("每日礼包"));
        const int32_t before = Coins();
        Tap(Child(*w, "_ClaimBtn"));
        Tap(Child(*w, "_ClaimBtn"));
        ASSERT_TRUE(WaitClosed(*w));
        EXPECT_EQ(Coins() - before, claims[i].gift) << "claim " << i;
        // The same day it opens no more, also after a restart.
        MsgSender::SendNil(MsgId::OpenDayRewardWnd);
        EXPECT_FALSE(w->IsOpen()) << "claim " << i;
    }
    Restart(0);
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    // In a fresh launch a refused opening leaves no window object at all, hence the null check;
    // inside the loop the claimed window still exists and is asked whether it is open.
    EXPECT_EQ(Mgr()->DayReward(), nullptr);

    // The clock set back a day, then forward to the day of the claim: no gift either time.
    Restart(-1);
    // With the claims on Dec 28, Dec 29, Jan 1 and Jan 2, the clock now reads Jan 1, then Jan 2,
    // and both are refused. Jan 3 is the first day after the last claim and offers 60, the gift
    // that follows 50.
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    EXPECT_EQ(Mgr()->DayReward(), nullptr) << "a clock set back pays nothing";
    Restart(1);
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    EXPECT_EQ(Mgr()->DayReward(), nullptr);
    Restart(1);
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    ASSERT_NE(Mgr()->DayReward(), nullptr);
    EXPECT_TRUE(Mgr()->DayReward()->IsShown());
    EXPECT_EQ(Child(*Mgr()->DayReward(), "_DescLabel2")->Text(), "60");
}

TEST_F(RewardFlow, ADailyGiftWithAVideoPaysTheVideoAmountAndAClaimInTheAirIsPaidOnce) {
    Restart(1);
    UseVideos();
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    DayRewardWnd* w = Mgr()->DayReward();
    ASSERT_NE(w, nullptr);
    h_->Step();
    const int32_t before = Coins();
    Tap(Child(*w, "_LookAdsBtn"));
    ASSERT_TRUE(WaitClosed(*w));
    // The first gift of 50 times 4.
    EXPECT_EQ(Coins() - before, 200);

    // The next day the app stops while the coins fly.
    Restart(1);
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    w = Mgr()->DayReward();
    ASSERT_NE(w, nullptr);
    h_->Step();
    Tap(Child(*w, "_ClaimBtn"));
    h_->Step(5);
    ASSERT_TRUE(w->IsClosing());
    Restart(0);
    // 200 from the day before plus the plain 60, paid by the new launch because the coins never
    // landed in the old one.
    EXPECT_EQ(Coins() - before, 260);
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    EXPECT_EQ(Mgr()->DayReward(), nullptr) << "that day's gift was taken";
    Restart(1);
    MsgSender::SendNil(MsgId::OpenDayRewardWnd);
    ASSERT_NE(Mgr()->DayReward(), nullptr);
    EXPECT_EQ(Child(*Mgr()->DayReward(), "_DescLabel2")->Text(), "70") << "the claim was counted";
}

// One step of the sign-in: the days since the step before, the day it offers (0 for
// day 1), whether it was taken already, and the coins its claim pays.
struct SignStep {
    const char* what;
    double daysLater;
    int32_t index;
    bool claimed;
    // 0 on item days as well as on days already taken; claimed tells the two apart.
    int32_t paid;
};

// The day offered rises by one only when the last claim was the day before. Day 7 is followed by
// day 1, and so is any gap: from Jan 3 to Jan 5 the index falls back to 0. A clock set back keeps
// the last claim, so index 2 stays taken on Dec 28 and again on Dec 29, and Dec 30 goes on with 3.
TEST_F(RewardFlow, TheSignInOffersOneDayADayAndStartsAgainAfterAMissedDay) {
    // From 2024-12-27: over a year end, day 7, a missed day and a month end.
    const SignStep steps[] = {
        {"first day", 0, 0, false, 80},
        {"again the same day", 0, 0, true, 0},
        {"Dec 28", 1, 1, false, 100},
        {"Dec 29: an item, no coins", 1, 2, false, 0},
        {"the clock set back to Dec 28", -1, 2, true, 0},
        {"Dec 29 again", 1, 2, true, 0},
        {"Dec 30", 1, 3, false, 120},
        {"Dec 31: an item", 1, 4, false, 0},
        {"Jan 1, over the year end", 1, 5, false, 120},
        {"Jan 2: day 7", 1, 6, false, 300},
        {"Jan 3: after day 7, a new week", 1, 0, false, 80},
        {"Jan 5: Jan 4 was missed", 2, 0, false, 80},
        {"Jan 6", 1, 1, false, 100},
        {"Jan 31: weeks missed", 25, 0, false, 80},
        {"Feb 1, over a month end", 1, 1, false, 100},
    };
    for (const SignStep& step : steps) {
        // The first step uses the launch from SetUp. A step already claimed restarts even with 0
        // days, to show that the claim was saved and not just remembered by the window.
        if (step.daysLater != 0 || step.claimed) {
            Restart(step.daysLater);
        }
        // Unlike the daily gift, this window opens on a day already claimed too, with its claim
        // button disabled.
        ASSERT_EQ(MsgSender::SendNil(MsgId::OpenSignWnd)->AsInt(), 1);
        SignWnd* w = Mgr()->Sign();
        ASSERT_TRUE(w->IsShown()) << step.what;
        h_->Step();
        EXPECT_EQ(w->TodayIndex(), step.index) << step.what;
        EXPECT_EQ(w->ClaimedToday(), step.claimed) << step.what;
        auto com = w->Component();
        EXPECT_EQ(com->GetController("_DayNum")->SelectedIndex(), step.index) << step.what;
        auto today = com->GetChildAs<engine::ui::GComponent>("item" + std::to_string(step.index));
        EXPECT_EQ(today->GetChild("_DayLabel")->Text(), Localized("今日")) << step.what;
        EXPECT_EQ(today->GetController("_SelectItem")->SelectedIndex(),
                  step.claimed ? SignWnd::kItemClaimed : SignWnd::kItemToday)
            << step.what;
        EXPECT_EQ(Child(*w, "_ClaimBtn")->Enabled(), !step.claimed) << step.what;

        const int32_t before = Coins();
        Tap(Child(*w, "_ClaimBtn"));
        Tap(Child(*w, "_ClaimBtn"));
        // A claim closes the window by itself, an item day included. With nothing to claim the
        // taps do nothing, so the close button has to be used before the common wait below.
        if (step.claimed) {
            h_->RunFor(1.0);
            EXPECT_TRUE(w->IsShown()) << step.what << ": nothing to claim, the window stays";
            Tap(w->CloseButton());
        }
        ASSERT_TRUE(WaitClosed(*w)) << step.what;
        EXPECT_EQ(Coins() - before, step.paid) << step.what;
    }
}

TEST_F(RewardFlow, TheSignInShowsItsWeekAndDoublesWithAVideo) {
    ASSERT_NE(MsgSender::SendNil(MsgId::OpenSignWnd), nullptr);
    SignWnd* w = Mgr()->Sign();
    h_->Step();
    auto com = w->Component();
    EXPECT_EQ(w->TitleField()->Text(), Localized("每日礼包"));
    EXPECT_EQ(Child(*w, "_Desclab")->Text(), Localized("错过一天将重置礼物进度"));
    EXPECT_EQ(Child(*w, "_LookAdsBtn")->Text(),
              core::FormatText(Localized("领取 x{0}"), std::vector<std::string>{"2"}));
    // Starts at 1 because on the first day item0 is today and carries the word for today instead
    // of a day number. The items count from 0 and the labels from 1, so item1 reads as day 2.
    for (int32_t d = 1; d < SignWnd::kDays; ++d) {
        auto item = com->GetChildAs<engine::ui::GComponent>("item" + std::to_string(d));
        EXPECT_EQ(item->GetChild("_DayLabel")->Text(),
                  core::FormatText(Localized("第{0}天"), std::vector<std::string>{std::to_string(d + 1)}));
        const std::string amount = "+" + std::to_string(SignWnd::dayAmounts[static_cast<size_t>(d)]);
        EXPECT_EQ(item->GetChild("_ItemNumLabel")->Text(), amount);
        // Items 2 and 4 are the days that pay no coins in the sign-in steps above.
        EXPECT_EQ(item->GetChild("icon")->Icon(), d == 2 || d == 4 ? SignWnd::kItemIcon : SignWnd::kCoinIcon);
    }
    // No video to show: its button is grey and does nothing; the plain claim is there.
    EXPECT_FALSE(Child(*w, "_LookAdsBtn")->Enabled());
    Tap(Child(*w, "_LookAdsBtn"));
    EXPECT_TRUE(w->IsShown());
    EXPECT_FALSE(w->ClaimedToday());
    // Closed without a claim, so the first day's gift is still there for the video below.
    w->Close();
    ASSERT_TRUE(WaitClosed(*w));

    Videos& videos = UseVideos();
    const int32_t before = Coins();
    MsgSender::SendNil(MsgId::OpenSignWnd);
    h_->Step();
    Tap(Child(*w, "_LookAdsBtn"));
    EXPECT_EQ(videos.shown, 1);
    EXPECT_TRUE(w->WatchedVideo());
    ASSERT_TRUE(WaitClosed(*w));
    // Day 1 pays 80, doubled by the video.
    EXPECT_EQ(Coins() - before, 160);

    // The next day the app stops while the coins of day 2 fly.
    Restart(1);
    MsgSender::SendNil(MsgId::OpenSignWnd);
    h_->Step();
    Tap(Child(*Mgr()->Sign(), "_ClaimBtn"));
    h_->Step(5);
    Restart(0);
    // 160 from the first day and 100 for day 2, paid by the launch after the stop. The day counts
    // as claimed as well, so it can't be taken twice.
    EXPECT_EQ(Coins() - before, 260);
    MsgSender::SendNil(MsgId::OpenSignWnd);
    EXPECT_TRUE(Mgr()->Sign()->ClaimedToday());
    EXPECT_EQ(Mgr()->Sign()->TodayIndex(), 1);
}

TEST_F(RewardFlow, FreeCoinsPayWhatTheyShowOnlyForAWatchedVideo) {
    ASSERT_EQ(MsgSender::SendNil(MsgId::OpenFreeCoins)->AsInt(), 1);
    FreeCoinsWnd* w = Mgr()->FreeCoins();
    h_->Step();
    EXPECT_EQ(Child(*w, "_CoinLabel")->Text(), "90");
    EXPECT_EQ(Child(*w, "_DescLab")->Text(),
              core::FormatText(Localized("观看视频并免费获得{0}个金币！"), std::vector<std::string>{"90"}));
    EXPECT_EQ(w->TitleField()->Text(), Localized("免费金币！"));
    EXPECT_FALSE(Child(*w, "_LookAdsBtn")->Enabled()) << "no video to show";
    // Stays the reference to the end of the test: first unchanged, then 90 more, then 185.
    const int32_t before = Coins();
    Tap(Child(*w, "_LookAdsBtn"));
    Tap(w->CloseButton());
    ASSERT_TRUE(WaitClosed(*w));
    EXPECT_EQ(Coins(), before) << "closing without a video pays nothing";

    Videos& videos = UseVideos();
    videos.watched = false;
    MsgSender::SendNil(MsgId::OpenFreeCoins);
    h_->Step();
    Tap(Child(*w, "_LookAdsBtn"));
    h_->RunFor(1.0);
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(Coins(), before) << "a video left half-way pays nothing";

    videos.watched = true;
    Tap(Child(*w, "_LookAdsBtn"));
    Tap(Child(*w, "_LookAdsBtn"));
    ASSERT_TRUE(WaitClosed(*w));
    EXPECT_EQ(Coins() - before, 90);
    // One unfinished and one finished video. The second of the two quick taps asked for none, as
    // the window was already closing.
    EXPECT_EQ(videos.shown, 2);

    // After a video the reward shown (and paid) is the next one.
    int32_t watchedCount = 1;
    // The count is read through a reference, so changing the variable changes what the window
    // sees. One watched video lifts the reward from 90 to 95.
    w->SetWatchedCount([&watchedCount] { return watchedCount; });
    MsgSender::SendNil(MsgId::OpenFreeCoins);
    h_->Step();
    EXPECT_EQ(Child(*w, "_CoinLabel")->Text(), "95");
    // Raised before the tap, as if the new video had been counted by the time it pays. The payment
    // must still be the 95 on show, which makes 90 + 95 = 185.
    watchedCount = 2;
    Tap(Child(*w, "_LookAdsBtn"));
    ASSERT_TRUE(WaitClosed(*w));
    EXPECT_EQ(Coins() - before, 185) << "the amount shown when the video was asked for";
}

TEST_F(RewardFlow, TheOpenWindowsTakeANewLanguageAtOnce) {
    // The daily gift does not open in the very first launch, and this test needs all four windows
    // open together.
    Restart(1);
    for (MsgId id :
         {MsgId::OpenOnlineRewardWnd, MsgId::OpenDayRewardWnd, MsgId::OpenSignWnd, MsgId::OpenFreeCoins}) {
        MsgSender::SendNil(id);
    }
    h_->Step();
    struct Shown {
        const core::BaseWindow* window;
        const char* child;
        // A function and not a string, so that the expected text is looked up after the language
        // has changed.
        std::function<std::string()> text;
    };
    const Shown shown[] = {
        {Mgr()->OnlineReward(), "_ReceiveBtn", [] { return Localized("领取"); }},
        {Mgr()->DayReward(), "_DescLabel3", [] { return Localized("免费钻石！"); }},
        {Mgr()->Sign(), "_Desclab", [] { return Localized("错过一天将重置礼物进度"); }},
        {Mgr()->FreeCoins(), "_DescLab",
         [] {
             return core::FormatText(Localized("观看视频并免费获得{0}个金币！"),
                                     std::vector<std::string>{"90"});
         }},
    };
    for (const char* language : {"English", "Arabic"}) {
        core::LanguageSettings::Set(language);
        h_->Step();
        for (const Shown& s : shown) {
            ASSERT_NE(s.window, nullptr);
            ASSERT_TRUE(s.window->IsShown()) << s.child;
            EXPECT_EQ(Child(*s.window, s.child)->Text(), s.text()) << language << " " << s.child;
            // Without this, two empty texts would compare equal and a missing translation would
            // pass.
            EXPECT_FALSE(s.text().empty());
        }
        EXPECT_EQ(Mgr()->Sign()->TitleField()->Text(), Localized("每日礼包")) << language;
    }
}

}  // namespace
