#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"
#include "game/windows/ContinueWnd.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/TimeContinueWnd.h"
#include "services/ads/AdsManager.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::ContinueWnd;
using game::GameOverWnd;
using game::TimeContinueWnd;

// The upper edge belongs to the lower segment: 99.0 is still segment 0 and 99.5 is already segment
// 1. Positions outside 0 to 417 give -1. The index is checked as well as the coins because
// segments 0 and 4 both pay 80, and 1 and 3 both pay 120.
TEST(LuckyWheel, EachPointerPositionPaysItsSegmentAndASharedEdgeTheLowerOne) {
    struct Case {
        float x;
        int32_t segment;
        int32_t coins;
    };
    const Case cases[] = {
        {0.0f, 0, 80},    {50.0f, 0, 80},   {99.0f, 0, 80},   {99.5f, 1, 120},  {180.0f, 1, 120},
        {180.5f, 2, 160}, {200.0f, 2, 160}, {238.0f, 2, 160}, {238.5f, 3, 120}, {320.0f, 3, 120},
        {320.5f, 4, 80},  {417.0f, 4, 80},  {-0.5f, -1, 0},   {417.5f, -1, 0},
    };
    for (const Case& c : cases) {
        const int32_t seg = GameOverWnd::SegmentAt(c.x);
        EXPECT_EQ(seg, c.segment) << c.x;
        // -1 must not reach the table: cast to size_t it would index far past the end.
        if (seg >= 0) {
            EXPECT_EQ(GameOverWnd::kSegments[static_cast<size_t>(seg)].coins, c.coins) << c.x;
        }
    }
}

// The price is inclusive: 599 coins open the shop, while 600 are enough to spend.
TEST(ContinueCoins, TooFewCoinsOpenTheShopAndThePriceOrMoreIsSpent) {
    struct Case {
        int32_t coins;
        ContinueWnd::CoinChoice choice;
    };
    const Case cases[] = {{0, ContinueWnd::CoinChoice::OpenShop},
                          {500, ContinueWnd::CoinChoice::OpenShop},
                          {599, ContinueWnd::CoinChoice::OpenShop},
                          {600, ContinueWnd::CoinChoice::Spend},
                          {601, ContinueWnd::CoinChoice::Spend}};
    for (const Case& c : cases) {
        EXPECT_EQ(ContinueWnd::ChooseCoins(c.coins, ContinueWnd::kPrice), c.choice) << c.coins;
    }
}

// Stands in for the coin wallet and the ads manager: a balance, a video answer that
// can be set, and interstitials held until the test lets them report back.
class Wallet : public core::MsgHandler {
public:
    Wallet() {
        Listen(MsgId::GetCoin, [this](core::IMsg&) { return core::MsgRstInt::Get(coins); });
        // A refusal leaves the balance and the spent list alone and only counts itself. With 600
        // coins, a spend of 600 is recorded and leaves 0, so a second one would be refused.
        Listen(MsgId::UseCoin, [this](core::IMsg& m) -> core::IMsgResult* {
            const int32_t amount = static_cast<core::MsgInt&>(m).value;
            if (refuseSpends || coins < amount) {
                ++refused;
                return core::MsgRstInt::False();
            }
            spent.push_back(amount);
            coins -= amount;
            return core::MsgRstInt::True();
        });
        // Income is only recorded; the balance does not grow, so a test compares the exact amounts
        // paid out.
        Listen(MsgId::InCome, [this](core::IMsg& m) -> core::IMsgResult* {
            earned.push_back(static_cast<core::MsgInt&>(m).value);
            return nullptr;
        });
        Listen(MsgId::OpenShop, [this](core::IMsg&) -> core::IMsgResult* {
            ++shops;
            return core::MsgRstInt::True();
        });
        Listen(MsgId::OpenLevelReward, [this](core::IMsg&) -> core::IMsgResult* {
            ++levelGifts;
            return nullptr;
        });
        // One flag answers both questions: whether a video is available and, when it is shown,
        // whether it was watched to the end.
        Listen(MsgId::HasVideo, [this](core::IMsg&) { return core::MsgRstBool::Get(videoWatched); });
        // Unless videos are held, the callback runs inside this handler, before the sender gets
        // its answer. A held callback is kept for the test to call later, at a moment of its
        // choosing.
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            ++videos;
            auto cb = static_cast<core::MsgCallBackBool&>(m).Cb;
            if (holdVideos) {
                heldVideos.push_back(cb);
            } else if (cb) {
                cb(videoWatched);
            }
            return core::MsgRstInt::True();
        });
        // Interstitials never report by themselves. This lets a test look at the state between the
        // request and the report.
        Listen(MsgId::ShowInterstitial, [this](core::IMsg& m) -> core::IMsgResult* {
            interstitials.push_back(static_cast<core::MsgCallBackBool&>(m).Cb);
            return core::MsgRstInt::True();
        });
    }
    // The list is moved out before the callbacks run, so a callback that asks for another
    // interstitial adds to the emptied member and does not disturb this loop. Such a new request
    // waits for the next call.
    void ReportInterstitials() {
        auto held = std::move(interstitials);
        interstitials.clear();
        for (auto& cb : held) {
            if (cb) {
                cb(false);
            }
        }
    }

    int32_t coins = 0;
    bool videoWatched = false;
    // Videos answer only when the test says so.
    bool holdVideos = false;
    std::vector<core::MsgCallBackBool::Callback> heldVideos;
    int shops = 0;
    int levelGifts = 0;
    int videos = 0;
    std::vector<int32_t> spent;
    // Refuses every spend, whatever the balance read before it said.
    bool refuseSpends = false;
    int refused = 0;
    std::vector<int32_t> earned;
    std::vector<core::MsgCallBackBool::Callback> interstitials;
};

class WinWindows : public ::testing::Test {
protected:
    // The windows need the game scene running, so the harness is stepped, 300 steps at most, until
    // that scene is active. The handler swap comes after that and before a test opens a window.
    void SetUp() override {
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        wallet_ = core::MsgHandler::Create<Wallet>();
        // The stand-in answers for the ads manager, which steps aside.
        core::MsgBus::RemoveFromEveryBus(h_.Registry()->Find<services::AdsManager>());
    }
    // The windows go first, while the wallet and the harness are still alive to answer whatever
    // closing them sends.
    void TearDown() override {
        continueWnd_.Destroy();
        timeWnd_.Destroy();
        overWnd_.Destroy();
    }

    // The click is fired on the button object itself, so it also reaches a button that is
    // disabled; the failed video test relies on this. A wrong path fails the test here and returns
    // from this helper only, not from the calling test.
    static void Click(const core::BaseWindow& wnd, const char* path) {
        auto button = std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChildByPath(path));
        ASSERT_NE(button, nullptr) << path;
        button->FireClick();
    }
    // A child that does not exist counts as not visible.
    static bool Visible(const core::BaseWindow& wnd, const char* name) {
        auto obj = wnd.Component()->GetChild(name);
        return obj != nullptr && obj->Visible();
    }
    void Wire(ContinueWnd& wnd) {
        wnd.SetContinueAction([this] { ++continues_; });
        wnd.SetGiveUpAction([this] { ++giveUps_; });
    }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the wallet
    // and the windows.
    test::Harness h_;
    std::unique_ptr<Wallet> wallet_;
    ContinueWnd continueWnd_;
    TimeContinueWnd timeWnd_;
    GameOverWnd overWnd_;
    int continues_ = 0;
    int giveUps_ = 0;
};

// The four openings run plain, timed, plain, timed. The first two show the free button and the
// last two show the video button, which proves that the kinds do not share their mark.
TEST_F(WinWindows, TheFirstOpeningOfEachKindIsFreeUsedOrNot) {
    Wire(continueWnd_);
    Wire(timeWnd_);
    struct Step {
        bool timeKind;
        bool free;
    };
    // Each kind keeps its own first time; a declined free offer is not offered again.
    const Step steps[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    // Counts the finished rounds, which is also the number of give-ups expected before the current
    // round's report.
    int n = 0;
    for (const Step& s : steps) {
        ContinueWnd& wnd = s.timeKind ? static_cast<ContinueWnd&>(timeWnd_) : continueWnd_;
        wnd.Open();
        h_.Step();
        ASSERT_TRUE(wnd.IsOpen()) << n;
        EXPECT_EQ(Visible(wnd, "_FreeBtn"), s.free) << n;
        EXPECT_EQ(Visible(wnd, "_LookAdsBtn"), !s.free) << n;
        // The mark is read while the window is still open and nothing has been clicked: opening
        // alone uses up the free offer.
        EXPECT_EQ(
            core::PlayerPrefsMgr::GetInt(s.timeKind ? TimeContinueWnd::kPrefKey : ContinueWnd::kPrefKey, 0),
            1)
            << n;
        // Declined: the give-up waits for the interstitial's report.
        wnd.Close();
        // The window is gone after this run, yet the give-up count must still be n. Only the
        // interstitial's report raises it to n + 1.
        h_.RunFor(0.5);
        EXPECT_FALSE(wnd.IsOpen()) << n;
        EXPECT_EQ(giveUps_, n) << n;
        ASSERT_EQ(wallet_->interstitials.size(), 1u) << n;
        wallet_->ReportInterstitials();
        EXPECT_EQ(giveUps_, n + 1) << n;
        ++n;
    }
    EXPECT_EQ(continues_, 0);
}

// Covers both kinds on both sides of the price. A paid continue must reach the continue action
// once, without a give-up.
TEST_F(WinWindows, TheCoinContinueSpendsThePriceOnceOrOpensTheShop) {
    struct Case {
        bool timeKind;
        int32_t coins;
        bool continued;
    };
    const Case cases[] = {{false, 500, false}, {false, 600, true}, {true, 599, false}, {true, 1500, true}};
    for (const Case& c : cases) {
        ContinueWnd& wnd = c.timeKind ? static_cast<ContinueWnd&>(timeWnd_) : continueWnd_;
        // The counters, the wallet and the actions are set afresh for each case, since all cases
        // share one fixture.
        continues_ = giveUps_ = 0;
        wallet_->coins = c.coins;
        wallet_->spent.clear();
        wallet_->shops = 0;
        Wire(wnd);
        wnd.Open();
        h_.Step();
        Click(wnd, "_CoinBuy");
        h_.Step();
        // A second tap while the window goes must not pay again.
        if (wnd.IsOpen()) {
            Click(wnd, "_CoinBuy");
        }
        h_.RunFor(3.0);
        // Without enough coins the window stays open, so both taps open the shop and the count is
        // 2. With enough coins the shop stays shut.
        EXPECT_EQ(wallet_->shops, c.continued ? 0 : 2) << c.coins;
        // 1500 coins would cover the price twice, so a single entry of 600 shows that the second
        // tap was ignored and not merely too expensive.
        EXPECT_EQ(wallet_->spent, c.continued ? std::vector<int32_t>{600} : std::vector<int32_t>{})
            << c.coins;
        EXPECT_EQ(wnd.IsOpen(), !c.continued) << c.coins;
        EXPECT_EQ(continues_, c.continued ? 1 : 0) << c.coins;
        EXPECT_EQ(giveUps_, 0) << c.coins;
        wnd.Destroy();
        // Empties the held interstitials so that none carries over into the next case.
        wallet_->ReportInterstitials();
    }
}

// The balance of 600 passes the price check, but the spend itself is refused. The window must go
// by the answer to the spend, not by the balance it read before, and stay open without starting to
// close.
TEST_F(WinWindows, ARefusedSpendDoesNotContinue) {
    wallet_->coins = 600;
    wallet_->refuseSpends = true;
    Wire(continueWnd_);
    continueWnd_.Open();
    h_.Step();
    Click(continueWnd_, "_CoinBuy");
    h_.RunFor(3.0);
    EXPECT_EQ(wallet_->refused, 1);
    EXPECT_TRUE(wallet_->spent.empty());
    EXPECT_TRUE(continueWnd_.IsOpen());
    EXPECT_FALSE(continueWnd_.IsClosing());
    EXPECT_EQ(continues_, 0);
    EXPECT_EQ(giveUps_, 0);
}

TEST_F(WinWindows, AWatchedVideoContinuesAndAFailedOneChangesNothing) {
    Wire(continueWnd_);
    // Marks the free offer as used, so the window shows the video button instead of the free one.
    core::PlayerPrefsMgr::SetInt(ContinueWnd::kPrefKey, 1);
    continueWnd_.Open();
    h_.Step();
    ASSERT_TRUE(Visible(continueWnd_, "_LookAdsBtn"));
    // No video is available yet, so the button is disabled. The click below is fired regardless
    // and the video reports false, which must leave the window open.
    EXPECT_FALSE(continueWnd_.Component()->GetChild("_LookAdsBtn")->Enabled());
    Click(continueWnd_, "_LookAdsBtn");
    h_.RunFor(0.5);
    EXPECT_EQ(wallet_->videos, 1);
    EXPECT_TRUE(continueWnd_.IsOpen());
    EXPECT_EQ(continues_, 0);

    wallet_->videoWatched = true;
    // The open window picks up the changed availability within one step; it need not be opened
    // again.
    h_.Step();
    EXPECT_TRUE(continueWnd_.Component()->GetChild("_LookAdsBtn")->Enabled());
    Click(continueWnd_, "_LookAdsBtn");
    h_.RunFor(0.5);
    EXPECT_FALSE(continueWnd_.IsOpen());
    EXPECT_EQ(continues_, 1);
    // Continuing must not show the interstitial that giving up does.
    EXPECT_TRUE(wallet_->interstitials.empty());
}

// The held callback belongs to the first opening, but the same window object is open again when it
// answers. Checking only that the window is open would wrongly accept it, so the answer has to be
// tied to the opening that asked.
TEST_F(WinWindows, AVideoThatAnswersAfterTheWindowWentChangesNothing) {
    wallet_->holdVideos = true;
    wallet_->videoWatched = true;
    core::PlayerPrefsMgr::SetInt(ContinueWnd::kPrefKey, 1);
    Wire(continueWnd_);
    continueWnd_.Open();
    h_.Step();
    Click(continueWnd_, "_LookAdsBtn");
    ASSERT_EQ(wallet_->heldVideos.size(), 1u);
    // Given up meanwhile; the window opens again for the next fail.
    continueWnd_.Close();
    h_.RunFor(0.5);
    // Lets the give-up finish, so that the first opening is fully over before the second one
    // begins.
    wallet_->ReportInterstitials();
    EXPECT_EQ(giveUps_, 1);
    continueWnd_.Open();
    h_.Step();
    wallet_->heldVideos.front()(true);
    h_.RunFor(0.5);
    EXPECT_EQ(continues_, 0);
    EXPECT_TRUE(continueWnd_.IsOpen());
    EXPECT_FALSE(continueWnd_.Continued());
}

TEST_F(WinWindows, TheWheelLightsTheSegmentUnderItsPointer) {
    overWnd_.Open();
    h_.Step();
    auto wheel = overWnd_.Component()->GetChildAs<engine::ui::GComponent>("zhuanpan");
    ASSERT_NE(wheel, nullptr);
    struct Case {
        float x;
        int32_t lit;
        int32_t reward;
    };
    // The positions jump forward, back and forward again, so a segment lit earlier has to go dark.
    // The inner loop checks all five labels: just the one under the pointer may show page 1.
    for (const Case& c :
         {Case{99.0f, 0, 80}, Case{200.0f, 2, 160}, Case{150.0f, 1, 120}, Case{417.0f, 4, 80}}) {
        overWnd_.PointerAt(c.x);
        EXPECT_EQ(overWnd_.Reward(), c.reward) << c.x;
        EXPECT_EQ(overWnd_.LitSegment(), c.lit) << c.x;
        EXPECT_EQ(overWnd_.Component()->GetChild("_LookAdsBtn")->Text(), std::to_string(c.reward)) << c.x;
        for (int i = 0; i < 5; ++i) {
            auto label = wheel->GetChildAs<engine::ui::GComponent>(std::to_string(i));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetController("show")->SelectedIndex(), i == c.lit ? 1 : 0) << c.x << " " << i;
        }
    }
}

TEST_F(WinWindows, TheWheelVideoPaysItsSegmentAndLeadsToTheNextLevel) {
    game::GameState::progress.level = 3;
    int nexts = 0;
    overWnd_.SetNextAction([&] { ++nexts; });
    overWnd_.Open();
    // Lets the window run before the click, so the pointer is wherever the wheel has brought it
    // and the test does not assume a certain reward.
    h_.RunFor(0.7);
    wallet_->videoWatched = true;
    Click(overWnd_, "_LookAdsBtn");
    // Read right after the click; the amount paid when the window closes must be the same, so the
    // pointer may not change the reward while the coins fly.
    const int32_t reward = overWnd_.Reward();
    EXPECT_GT(reward, 0);
    // The coins fly first; the window pays and goes when they arrive.
    ASSERT_TRUE(h_.StepUntil([&] { return !overWnd_.IsOpen(); }, 300));
    EXPECT_EQ(wallet_->earned, std::vector<int32_t>{reward});
    EXPECT_EQ(game::GameState::progress.level, 4);
    EXPECT_EQ(nexts, 1);
}

// Ten is the first value that opens the gift: 9 does not, and 12 opens it just once.
TEST_F(WinWindows, TheGiftBarOpensTheLevelGiftOnceItArrivesFull) {
    struct Case {
        int32_t gift;
        int opened;
    };
    for (const Case& c : {Case{9, 0}, Case{10, 1}, Case{12, 1}}) {
        wallet_->levelGifts = 0;
        game::GameState::progress.level = 2;
        game::GameState::progress.levelGift = c.gift;
        overWnd_.Open();
        h_.Step();
        auto bar = overWnd_.Component()->GetChildAs<engine::ui::GProgressBar>("_bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Max(), GameOverWnd::kGiftMax);
        // After a single step the bar is still on its way, so even a full value must not have
        // opened the gift yet.
        EXPECT_EQ(wallet_->levelGifts, 0) << c.gift;
        h_.RunFor(0.7);
        EXPECT_EQ(bar->Value(), c.gift) << c.gift;
        EXPECT_EQ(wallet_->levelGifts, c.opened) << c.gift;
        overWnd_.Destroy();
    }
}

// Leaving level 5 goes straight to the next action. Leaving level 6 or 7 asks for an interstitial
// first, and the next action waits for its report. The level number rises in both cases before
// that report.
TEST_F(WinWindows, AnInterstitialComesBetweenLevelsFromTheSixthOn) {
    struct Case {
        int32_t level;
        bool interstitial;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}, Case{7, true}}) {
        game::GameState::progress.level = c.level;
        int nexts = 0;
        overWnd_.SetNextAction([&] { ++nexts; });
        overWnd_.Open();
        h_.Step();
        Click(overWnd_, "_NoThanks");
        h_.RunFor(0.5);
        EXPECT_FALSE(overWnd_.IsOpen()) << c.level;
        EXPECT_EQ(game::GameState::progress.level, c.level + 1) << c.level;
        EXPECT_EQ(wallet_->interstitials.size(), c.interstitial ? 1u : 0u) << c.level;
        EXPECT_EQ(nexts, c.interstitial ? 0 : 1) << c.level;
        // For level 5 nothing is held and this does nothing, so one check of the count serves all
        // cases.
        wallet_->ReportInterstitials();
        EXPECT_EQ(nexts, 1) << c.level;
    }
}

}  // namespace
