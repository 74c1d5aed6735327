/*
 * Plays the coin continue of a failed level end to end: a tap on its coin button either spends the
 * coins or, when they run short, opens the shop over it. The fixture boots a game with a level
 * ready, FailTheLevel brings the offer up, and PressUi taps buttons by their path, so the windows
 * react as they do to a player. Balances are set through InCome and read back through GetCoin,
 * while the harness's spy records the messages sent meanwhile. One test puts a handler that
 * finishes videos at once in the ads manager's place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/GameCoreStatus.h"
#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/bus/TaskType.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/coins/CoinMgr.h"
#include "features/shop/ShopWnd.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/windows/ContinueWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::CoinMgr;
using features::ShopWnd;

// Plays every video asked for to its end at once, and counts it afterwards as the
// ads manager does.
class WatchingAds : public core::MsgHandler {
public:
    WatchingAds() {
        Listen(MsgId::HasVideo, [](core::IMsg&) { return core::MsgRstBool::Get(true); });
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            if (const auto* video = core::PayloadAs<core::MsgCallBackBool>(m);
                video != nullptr && video->Cb) {
                video->Cb(true);
                // Counted after the callback, so code run inside Cb still sees the number of
                // videos watched before this one: 0 during the first.
                ++watched_;
            }
            return core::MsgRstInt::True();
        });
        // The hook is static and the lambda holds this, so the destructor has to clear it;
        // otherwise a later test could call into a destroyed handler.
        CoinMgr::adsWatchedCount = [this] { return watched_; };
    }
    ~WatchingAds() override { CoinMgr::adsWatchedCount = nullptr; }

private:
    int32_t watched_ = 0;
};

// The booted game in a level whose coin continue comes up, played with real taps.
class E2eShop : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before Boot, which is why h_ is built with boot = false.
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Boot();
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                // The controller, window and board may not exist yet in the first frames, so each
                // link is tested for null; the level counts as ready once no drop-in is pending.
                game::Voxa3dGameWnd* w = Controller() != nullptr ? Controller()->Window() : nullptr;
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
        wallet_ = h_.Registry()->Find<CoinMgr>();
        ASSERT_NE(wallet_, nullptr);
    }

    game::GameController* Controller() const {
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    // The tray is full: the continue window with its coin offer, its way out shown.
    game::ContinueWnd* FailTheLevel() {
        MsgSender::SendInt(MsgId::FailVoxa3d, 1);
        h_.Step();
        game::ContinueWnd* cont = Controller()->ContinueWindow();
        // EXPECT rather than ASSERT: a fatal gtest assertion returns without a value, which does
        // not compile in a function returning a pointer. The tests therefore check the result for
        // null.
        EXPECT_NE(cont, nullptr);
        if (cont != nullptr) {
            EXPECT_TRUE(cont->IsShown());
        }
        h_.RunFor(2.6);
        return cont;
    }
    // A tap on the middle of a window's child (a dotted path), in screen pixels.
    void PressUi(const std::shared_ptr<engine::ui::GComponent>& com, const std::string& path) {
        ASSERT_NE(com, nullptr) << path;
        auto obj = com->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        // Half the size is the middle in the child's own coordinates; LocalToGlobal and then
        // UiToScreen turn it into the pixels that Press takes.
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        h_.Press(at);
        // A frame between press and release lets the UI see the finger down before it goes up.
        h_.Step();
        h_.Release(at);
        h_.Step();
    }
    ShopWnd* Shop() const { return wallet_->Shop(); }

    test::Harness h_{{.boot = false}};
    CoinMgr* wallet_ = nullptr;
};

TEST_F(E2eShop, TooFewCoinsForTheContinueOpenTheShopWithTheBannerAndBackLeadsToTheOffer) {
    game::ContinueWnd* cont = FailTheLevel();
    ASSERT_NE(cont, nullptr);
    ASSERT_EQ(cont->Price(), 600);
    // 500 coins, and one coin short.
    for (int32_t balance : {500, 599}) {
        // InCome adds to the balance, so the difference is sent: in the second round 599 - 500 =
        // 99.
        MsgSender::SendInt(MsgId::InCome, balance - MsgSender::GetCoin());
        ASSERT_EQ(MsgSender::GetCoin(), balance);
        h_.Spy().Clear();
        h_.Spy().Watch(MsgId::UseCoin).Watch(MsgId::AdsPos);
        PressUi(cont->Component(), "_CoinBuy");
        ASSERT_NE(Shop(), nullptr) << balance;
        ASSERT_TRUE(Shop()->IsShown()) << balance;
        EXPECT_EQ(Shop()->Page(), ShopWnd::kShortOfCoinsPage) << balance;
        // Half a second gives a late UseCoin time to arrive, so a count of zero really means that
        // none was sent.
        h_.RunFor(0.5);
        EXPECT_EQ(h_.Spy().Count(MsgId::UseCoin), 0) << balance;
        ASSERT_GT(h_.Spy().Count(MsgId::AdsPos), 0) << balance;
        // The test watches two ids and no UseCoin was seen, so the last record is an AdsPos.
        EXPECT_EQ(h_.Spy().All().back().value, 4) << balance;
        EXPECT_EQ(MsgSender::GetCoin(), balance);
        // The offer waits under the shop; the back button returns to it.
        EXPECT_TRUE(cont->IsShown());
        EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::STOP);
        PressUi(Shop()->Component(), "_BackBtn");
        ASSERT_TRUE(h_.StepUntil([&] { return !Shop()->IsOpen(); }, 60)) << balance;
        EXPECT_TRUE(cont->IsShown());
        EXPECT_FALSE(cont->IsClosing());
    }
}

TEST_F(E2eShop, AVideoInTheShopPaysForTheContinueToTheLastCoin) {
    // Done before WatchingAds is created, so that the video messages of this test are answered by
    // that handler and not by the real manager.
    h_.StepAdsManagerAside();
    auto ads = core::MsgHandler::Create<WatchingAds>();
    game::ContinueWnd* cont = FailTheLevel();
    ASSERT_NE(cont, nullptr);
    // 510 coins: short of 600 by 90, the first video's reward.
    MsgSender::SendInt(MsgId::InCome, 410);
    // The wallet held 100 before: 100 + 410 = 510, and 510 + 90 = 600 is exactly the price.
    ASSERT_EQ(MsgSender::GetCoin(), 510);
    PressUi(cont->Component(), "_CoinBuy");
    ASSERT_NE(Shop(), nullptr);
    ASSERT_TRUE(Shop()->IsShown());
    h_.Step();
    auto com = Shop()->Component();
    EXPECT_EQ(com->GetChildByPath("_Content._LookAdsBtn.title")->Text(), "X90");
    PressUi(com, "_Content._LookAdsBtn._OkBtn");
    ASSERT_TRUE(h_.StepUntil([] { return MsgSender::GetCoin() == 600; }, 300));
    EXPECT_EQ(com->GetChildByPath("_Content._LookAdsBtn.title")->Text(), "X95");
    // The coin counter of the shop shows the new balance.
    EXPECT_EQ(Shop()->CoinsShown(), 600);

    PressUi(com, "_BackBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return !Shop()->IsOpen(); }, 60));
    // Watched only from here, so the refresh caused by the video's reward stays out of the count
    // and the single one expected below belongs to the spend of 600.
    h_.Spy().Watch(MsgId::RefashCoin);
    PressUi(cont->Component(), "_CoinBuy");
    ASSERT_TRUE(h_.StepUntil([&] { return !cont->IsOpen(); }, 240));
    EXPECT_EQ(MsgSender::GetCoin(), 0);
    EXPECT_EQ(h_.Spy().Count(MsgId::RefashCoin), 1);
    EXPECT_EQ(Controller()->Status(), core::GameCoreStatus::PLAYER);
    // A spend the wallet cannot cover now is refused and changes nothing.
    core::IMsgResult* refused = MsgSender::SendInt(MsgId::UseCoin, 1);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->AsInt(), 0);
    EXPECT_EQ(MsgSender::GetCoin(), 0);
    // Still the one from the purchase: a refused spend sends no refresh.
    EXPECT_EQ(h_.Spy().Count(MsgId::RefashCoin), 1);
}

TEST_F(E2eShop, AnIncomeOfNothingStillRefreshesTheOpenWindowsAndReportsTheTask) {
    MsgSender::SendNil(MsgId::OpenShop);
    h_.Step();
    ASSERT_NE(Shop(), nullptr);
    const int32_t balance = MsgSender::GetCoin();
    EXPECT_EQ(Shop()->CoinsShown(), balance);
    h_.Spy().Watch(MsgId::RefashCoin).Watch(MsgId::CompleteTask);
    core::IMsgResult* r = MsgSender::SendInt(MsgId::InCome, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    EXPECT_EQ(MsgSender::GetCoin(), balance);
    // Fatal, because front() needs at least one record. The next check takes the first record for
    // the refresh, so it also relies on RefashCoin being sent before CompleteTask.
    ASSERT_EQ(h_.Spy().Count(MsgId::RefashCoin), 1);
    EXPECT_EQ(h_.Spy().All().front().value, balance);
    EXPECT_EQ(h_.Spy().Count(MsgId::CompleteTask), 1);
    EXPECT_EQ(Shop()->CoinsShown(), balance);
}

}  // namespace
