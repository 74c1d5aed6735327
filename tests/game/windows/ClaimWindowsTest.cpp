#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"
#include "game/windows/ClaimLifeWnd.h"
#include "game/windows/ClaimToolWnd.h"
#include "services/ads/AdsManager.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::ClaimBackWnd;
using game::ClaimTipsWnd;
using game::ClaimToolWnd;
using game::GameState;

// Stands in for the coin wallet, the shop and the ads manager.
class Shopkeeper : public core::MsgHandler {
public:
    Shopkeeper() {
        Listen(MsgId::GetCoin, [this](core::IMsg&) { return core::MsgRstInt::Get(coins); });
        // The balance is not checked here: a window that spends without enough coins drives
        // `coins` below zero and leaves an entry in `spent`.
        Listen(MsgId::UseCoin, [this](core::IMsg& m) -> core::IMsgResult* {
            spent.push_back(static_cast<core::MsgInt&>(m).value);
            coins -= spent.back();
            return nullptr;
        });
        Listen(MsgId::OpenShop, [this](core::IMsg& m) -> core::IMsgResult* {
            shopPages.push_back(static_cast<core::MsgInt&>(m).value);
            return core::MsgRstInt::True();
        });
        // One flag serves both questions: it says whether a video is ready and, unless videos are
        // held, whether it was watched to the end.
        Listen(MsgId::HasVideo, [this](core::IMsg&) { return core::MsgRstBool::Get(videoWatched); });
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            // The callback is copied out of the message, so a held one can still be called after
            // the message is done with.
            auto cb = static_cast<core::MsgCallBackBool&>(m).Cb;
            // A held video answers when the test calls it; otherwise the callback runs before this
            // handler returns, in the middle of the window's click.
            if (holdVideos) {
                heldVideos.push_back(cb);
            } else if (cb) {
                cb(videoWatched);
            }
            return core::MsgRstInt::True();
        });
    }

    int32_t coins = 0;
    bool videoWatched = false;
    bool holdVideos = false;
    std::vector<core::MsgCallBackBool::Callback> heldVideos;
    std::vector<int32_t> spent;
    std::vector<int32_t> shopPages;
};

class ClaimWindows : public ::testing::Test {
protected:
    // A failed ASSERT in here makes gtest skip the test body, so no test runs against a
    // half-booted game.
    void SetUp() override {
        ASSERT_TRUE(h_.StepUntil(
            [this] { return h_.App().GetScene().ActiveIndex() == game::GameScene::kIndex; }, 300));
        shop_ = core::MsgHandler::Create<Shopkeeper>();
        // The stand-in answers for the ads manager, which steps aside.
        core::MsgBus::RemoveFromEveryBus(h_.Registry()->Find<services::AdsManager>());
        // Both windows count into the same `closes_`, so a test that runs several cases sets it
        // back to zero for each one.
        back_.SetCloseAction([this] { ++closes_; });
        tips_.SetCloseAction([this] { ++closes_; });
    }
    // The close actions write to `closes_`, which is declared last and so goes first. Destroying
    // the windows here runs any action still due while the counter is alive.
    void TearDown() override {
        back_.Destroy();
        tips_.Destroy();
    }
    static void Click(const core::BaseWindow& wnd, const char* path) {
        // A missing child and a child that is no button both give null, and the failure then
        // prints the path.
        auto button = std::dynamic_pointer_cast<engine::ui::GButton>(wnd.Component()->GetChildByPath(path));
        ASSERT_NE(button, nullptr) << path;
        button->FireClick();
    }

    test::Harness h_;
    std::unique_ptr<Shopkeeper> shop_;
    ClaimBackWnd back_;
    ClaimTipsWnd tips_;
    int closes_ = 0;
};

TEST_F(ClaimWindows, ThreeToolsCostNineHundredAndTooFewCoinsOpenTheShop) {
    struct Case {
        bool tips;
        int32_t coins;
        bool bought;
    };
    // 899 and 900 sit on either side of the price for both windows. 2500 leaves 1600 after one
    // purchase, enough for a second, so a double payment would show as two entries in `spent`.
    const Case cases[] = {{true, 899, false},  {true, 900, true},  {false, 0, false},
                          {false, 899, false}, {false, 900, true}, {true, 2500, true}};
    for (const Case& c : cases) {
        // The cast gives both branches the same base type, so `wnd` refers to the fixture's own
        // window and not to a copy.
        ClaimToolWnd& wnd = c.tips ? static_cast<ClaimToolWnd&>(tips_) : back_;
        GameState::progress.tips = 0;
        GameState::progress.backs = 0;
        shop_->coins = c.coins;
        shop_->spent.clear();
        shop_->shopPages.clear();
        closes_ = 0;
        wnd.Open();
        h_.Step();
        ASSERT_TRUE(wnd.IsOpen()) << c.coins;
        EXPECT_EQ(wnd.BundlePrice(), 900);
        EXPECT_EQ(wnd.Component()->GetChildByPath("_BuyBtn._DescLabel")->Text(), "900");
        Click(wnd, "_BuyBtn");
        h_.Step();
        // A second tap while the window goes must not pay again.
        if (wnd.IsOpen() && !wnd.IsClosing()) {
            Click(wnd, "_BuyBtn");
        }
        h_.RunFor(1.0);
        const int32_t bought = c.bought ? 3 : 0;
        EXPECT_EQ(c.tips ? GameState::progress.tips : GameState::progress.backs, bought) << c.coins;
        EXPECT_EQ(c.tips ? GameState::progress.backs : GameState::progress.tips, 0) << c.coins;
        EXPECT_EQ(shop_->spent, c.bought ? std::vector<int32_t>{900} : std::vector<int32_t>{}) << c.coins;
        // One page is logged per tap: with 899 coins the window stays open, both taps land and the
        // log is {1, 1}. With 900 the first tap pays and no page may open.
        EXPECT_EQ(shop_->shopPages, (c.bought ? std::vector<int32_t>{} : std::vector<int32_t>{1, 1}))
            << c.coins;
        EXPECT_EQ(wnd.IsOpen(), !c.bought) << c.coins;
        EXPECT_EQ(closes_, c.bought ? 1 : 0) << c.coins;
        // After a purchase the action has already run, so Destroy must leave the count at 1; after
        // a refusal Destroy is what brings it from 0 to 1.
        wnd.Destroy();
        EXPECT_EQ(closes_, 1) << "the close action runs on every way out: " << c.coins;
    }
}

TEST_F(ClaimWindows, AWatchedVideoGivesOneAndAFailedOneChangesNothing) {
    GameState::progress.tips = 0;
    tips_.Open();
    h_.Step();
    EXPECT_FALSE(tips_.Component()->GetChild("_LookAdsBtn")->Enabled());
    Click(tips_, "_LookAdsBtn");
    h_.RunFor(0.5);
    EXPECT_TRUE(tips_.IsOpen());
    EXPECT_EQ(GameState::progress.tips, 0);
    EXPECT_EQ(closes_, 0);

    // The window is already open, so the button has to pick up the new answer while it is showing,
    // within one step.
    shop_->videoWatched = true;
    h_.Step();
    EXPECT_TRUE(tips_.Component()->GetChild("_LookAdsBtn")->Enabled());
    Click(tips_, "_LookAdsBtn");
    h_.RunFor(1.0);
    EXPECT_FALSE(tips_.IsOpen());
    EXPECT_EQ(GameState::progress.tips, 1);
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(shop_->spent.empty());
}

// A video watched to the end pays into the store even when its window went while it
// played (or went and opened again); then it touches no window: a new opening stays
// open and a close action does not run again. A video left early pays nothing.
TEST_F(ClaimWindows, AVideoThatAnswersAfterTheWindowWentPaysTheStoreAndTouchesNoWindow) {
    enum class Gone { Reopened, Destroyed, Deleted };
    struct Case {
        const char* window;
        Gone gone;
        bool watched;
    };
    const Case cases[] = {{"back", Gone::Reopened, true},   {"tips", Gone::Destroyed, true},
                          {"life", Gone::Deleted, true},    {"back", Gone::Deleted, true},
                          {"life", Gone::Reopened, true},   {"tips", Gone::Reopened, false},
                          {"life", Gone::Destroyed, false}, {"back", Gone::Deleted, false}};
    shop_->holdVideos = true;
    // This just enables the video button; how the video ended is decided by the value passed to
    // the held callback.
    shop_->videoWatched = true;
    for (const Case& c : cases) {
        const std::string name = c.window;
        SCOPED_TRACE(name + " gone " + std::to_string(static_cast<int>(c.gone)) +
                     (c.watched ? " watched" : " left early"));
        GameState::progress.backs = 0;
        GameState::progress.tips = 0;
        GameState::progress.lives = 1;
        // Lives start at 1 and the tools at 0, so one is taken off for lives: a watched video
        // gives 2 - 1 = 1 and all three kinds compare with the same number.
        auto stock = [&name] {
            return name == "back"   ? GameState::progress.backs
                   : name == "tips" ? GameState::progress.tips
                                    : GameState::progress.lives - 1;
        };
        std::unique_ptr<core::BaseWindow> wnd;
        if (name == "life") {
            wnd = std::make_unique<game::ClaimLifeWnd>();
        } else {
            std::unique_ptr<ClaimToolWnd> tool;
            if (name == "back") {
                tool = std::make_unique<ClaimBackWnd>();
            } else {
                tool = std::make_unique<ClaimTipsWnd>();
            }
            // Set through the tool type before the pointer moves to the base type. The life window
            // gets no action here, so its cases keep `closes_` at 0.
            tool->SetCloseAction([this] { ++closes_; });
            wnd = std::move(tool);
        }
        closes_ = 0;
        shop_->heldVideos.clear();
        wnd->Open();
        h_.Step();
        Click(*wnd, "_LookAdsBtn");
        ASSERT_EQ(shop_->heldVideos.size(), 1u);
        wnd->Destroy();
        // Taken after Destroy, which runs the close action itself: a tool window stands at 1 here,
        // and the late answer must not make it 2.
        const int closesBefore = closes_;
        if (c.gone == Gone::Reopened) {
            wnd->Open();
            h_.Step();
        } else if (c.gone == Gone::Deleted) {
            // The window object is freed before its video answers, so the payment has to work
            // without it.
            wnd.reset();
        }
        shop_->heldVideos[0](c.watched);
        // A close set off by the late answer would need time to play out; the second gives it that
        // time before the checks.
        h_.RunFor(1.0);
        EXPECT_EQ(stock(), c.watched ? 1 : 0) << "the store is paid for a watched video";
        EXPECT_EQ(closes_, closesBefore) << "no window was closed by the late answer";
        if (c.gone == Gone::Reopened) {
            EXPECT_TRUE(wnd->IsOpen()) << "the new opening is left alone";
        }
        if (wnd != nullptr) {
            wnd->Destroy();
        }
    }
}

}  // namespace

namespace {

class ClaimLife : public ClaimWindows {
protected:
    // The base TearDown has to be called by hand, or the two tool windows would miss their
    // Destroy.
    void TearDown() override {
        life_.Destroy();
        ClaimWindows::TearDown();
    }
    std::string Countdown() const { return life_.Component()->GetChildByPath("_DjsCom.title")->Text(); }
    std::string LifeCount() const {
        return life_.Component()->GetChildByPath("_LifeBtn._TLNumLabel")->Text();
    }

    game::ClaimLifeWnd life_;
};

TEST_F(ClaimLife, FiveLivesCostSixHundredWithoutACapAndTooFewCoinsOpenTheShop) {
    struct Case {
        int32_t coins;
        int32_t lives;
        int32_t coinsAfter;
        int32_t livesAfter;
    };
    // 1300 coins and 5 lives end at 700 and 10, which shows that a purchase goes past a full set
    // of lives. 599 is one short: nothing changes and the shop opens once.
    const Case cases[] = {{600, 2, 0, 7}, {599, 2, 599, 2}, {0, 0, 0, 0}, {1300, 5, 700, 10}};
    for (const Case& c : cases) {
        shop_->coins = c.coins;
        shop_->shopPages.clear();
        GameState::progress.lives = c.lives;
        life_.Open();
        h_.Step();
        ASSERT_TRUE(life_.IsOpen()) << c.coins;
        EXPECT_EQ(life_.Component()->GetChild("_ClaimBtn")->Text(), "600");
        EXPECT_EQ(LifeCount(), std::to_string(c.lives));
        Click(life_, "_ClaimBtn");
        h_.RunFor(1.0);
        EXPECT_EQ(shop_->coins, c.coinsAfter) << c.coins;
        EXPECT_EQ(GameState::progress.lives, c.livesAfter) << c.coins;
        EXPECT_EQ(LifeCount(), std::to_string(c.livesAfter)) << c.coins;
        // Unchanged coins mark the refused cases, so they expect one shop page and the paid ones
        // none.
        EXPECT_EQ(shop_->shopPages.size(), c.coinsAfter == c.coins ? 1u : 0u) << c.coins;
        // The window stays for the player to close.
        EXPECT_TRUE(life_.IsOpen()) << c.coins;
        // Above four lives the refill clock stops and shows nothing to wait for.
        EXPECT_EQ(Countdown() == game::ClaimLifeWnd::kFullText, c.livesAfter > 4) << c.coins << Countdown();
        life_.Destroy();
    }
}

TEST_F(ClaimLife, FullLivesShowNoCountdownAndAMissingLifeCountsDown) {
    GameState::progress.lives = 5;
    life_.Open();
    // Two seconds are enough for a running clock to have changed its text.
    h_.RunFor(2.0);
    EXPECT_EQ(Countdown(), "00:00");
    life_.Destroy();

    GameState::progress.lives = 3;
    life_.Open();
    h_.Step();
    const std::string first = Countdown();
    EXPECT_NE(first, "00:00");
    EXPECT_FALSE(first.empty());
    h_.RunFor(2.1);
    EXPECT_NE(Countdown(), first);
}

TEST_F(ClaimLife, TheVideoGivesOneLifeOnlyWhenOneIsReady) {
    GameState::progress.lives = 1;
    life_.Open();
    h_.Step();
    Click(life_, "_LookAdsBtn");
    h_.RunFor(0.5);
    EXPECT_TRUE(shop_->heldVideos.empty());
    EXPECT_EQ(GameState::progress.lives, 1);

    shop_->videoWatched = true;
    h_.Step();
    Click(life_, "_LookAdsBtn");
    h_.RunFor(0.5);
    EXPECT_EQ(GameState::progress.lives, 2);
    EXPECT_EQ(LifeCount(), "2");
    EXPECT_TRUE(life_.IsOpen());
}

}  // namespace
