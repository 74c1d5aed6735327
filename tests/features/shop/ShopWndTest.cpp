#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/data/LanguageSettings.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "features/coins/CoinMgr.h"
#include "features/home/BottomBar.h"
#include "features/shop/ShopWnd.h"
#include "game/play/GameController.h"
#include "game/play/Voxa3dGameWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using core::MsgSender;
using features::CoinMgr;
using features::ShopWnd;

// Stands in for the ads manager: says whether a video is ready, holds every video it
// is asked to show until the test ends it, and counts the videos watched to the end
// the way the ads manager does, after the caller has heard.
class FakeAds : public core::MsgHandler {
public:
    FakeAds() {
        Listen(MsgId::HasVideo, [this](core::IMsg&) { return core::MsgRstBool::Get(ready); });
        Listen(MsgId::ShowVideo, [this](core::IMsg& m) -> core::IMsgResult* {
            if (const auto* video = core::PayloadAs<core::MsgCallBackBool>(m)) {
                held.push_back(video->Cb);
            }
            return core::MsgRstInt::True();
        });
        CoinMgr::adsWatchedCount = [this] { return watched; };
    }
    ~FakeAds() override { CoinMgr::adsWatchedCount = nullptr; }

    // The oldest video shown ends, watched to the end or not.
    void Finish(bool complete) {
        ASSERT_FALSE(held.empty());
        auto cb = held.front();
        held.erase(held.begin());
        if (cb) {
            cb(complete);
        }
        if (complete) {
            ++watched;
        }
    }

    bool ready = true;
    int32_t watched = 0;
    std::vector<core::MsgCallBackBool::Callback> held;
};

// The booted game in its first level, with its real wallet and coin flights; the shop
// opened by message over the level.
class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        // The level hides the shop as it starts: the shop opens after that.
        ASSERT_TRUE(h_.StepUntil(
            [this] {
                auto* c = h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
                return c != nullptr && c->Window() != nullptr && c->Window()->IsShown();
            },
            900));
        coins_ = h_.Registry()->Find<CoinMgr>();
        ASSERT_NE(coins_, nullptr);
    }

    ShopWnd* Wnd() const { return coins_->Shop(); }
    std::shared_ptr<engine::ui::GObject> Child(const std::string& path) const {
        if (Wnd() == nullptr || Wnd()->Component() == nullptr) {
            return nullptr;
        }
        return Wnd()->Component()->GetChildByPath(path);
    }
    std::string OfferTitle() const {
        auto title = Child("_Content._LookAdsBtn.title");
        return title != nullptr ? title->Text() : "<none>";
    }
    bool Visible(const std::string& path) const {
        auto obj = Child(path);
        return obj != nullptr && obj->InternalVisible();
    }
    void Click(const std::string& path) {
        auto button = std::dynamic_pointer_cast<engine::ui::GButton>(Child(path));
        ASSERT_NE(button, nullptr) << path;
        button->FireClick();
    }
    static bool OpendShop() {
        core::IMsgResult* r = MsgSender::SendNil(MsgId::OpendShop);
        return r != nullptr && r->AsBool();
    }
    // Waits for the coins of a watched video to land.
    bool Landed(int32_t balance) {
        return h_.StepUntil([balance] { return MsgSender::GetCoin() == balance; }, 300);
    }

    test::Harness h_;
    CoinMgr* coins_ = nullptr;
};

TEST_F(Shop, TheVideoPaysTheOfferShownAtTheClickAndThenShowsTheNext) {
    h_.StepAdsManagerAside();
    auto ads = core::MsgHandler::Create<FakeAds>();
    h_.Spy().Watch(MsgId::InCome);
    MsgSender::SendNil(MsgId::OpenShop);
    h_.Step();
    ASSERT_NE(Wnd(), nullptr);
    ASSERT_TRUE(Wnd()->IsShown());
    EXPECT_EQ(OfferTitle(), "X90");
    EXPECT_TRUE(Child("_Content._LookAdsBtn._OkBtn")->Enabled());
    const int32_t start = MsgSender::GetCoin();
    // The shop's own coin counter shows the balance and leads nowhere.
    ASSERT_NE(Wnd()->CoinButton(), nullptr);
    EXPECT_EQ(Wnd()->CoinButton()->Text(), std::to_string(start));
    EXPECT_FALSE(Wnd()->CoinButton()->Touchable());

    // The first video pays the 90 shown, then the offer shows 95.
    Click("_Content._LookAdsBtn._OkBtn");
    ads->Finish(true);
    // The coins fly first; the offer and the balance change when they land.
    EXPECT_EQ(MsgSender::GetCoin(), start);
    EXPECT_EQ(OfferTitle(), "X90");
    ASSERT_TRUE(Landed(start + 90));
    EXPECT_EQ(OfferTitle(), "X95");

    // The offer grows while the coins of the second are in the air (videos watched
    // elsewhere): still the 95 of the click is paid, and the offer shows what is due now.
    Click("_Content._LookAdsBtn._OkBtn");
    ads->watched = 2;
    ads->Finish(true);
    ASSERT_TRUE(Landed(start + 90 + 95));
    h_.RunFor(0.5);
    EXPECT_EQ(MsgSender::GetCoin(), start + 90 + 95);
    EXPECT_EQ(OfferTitle(), "X105");
    EXPECT_EQ(h_.Spy().Count(MsgId::InCome), 2);
}

TEST_F(Shop, WithoutAWatchedVideoNothingIsPaidAndTheShopStaysUsable) {
    struct Case {
        const char* what;
        bool ads;       // an ads manager answers at all
        bool ready;     // it has a video
        bool finishes;  // the video ends
        bool complete;  // ... watched to the end
    };
    const Case cases[] = {
        {"nobody shows videos", false, false, false, false},
        {"no video ready", true, false, false, false},
        {"the video is cut short", true, true, true, false},
    };
    for (const Case& c : cases) {
        h_.StepAdsManagerAside();
        std::unique_ptr<FakeAds> ads = c.ads ? core::MsgHandler::Create<FakeAds>() : nullptr;
        if (ads != nullptr) {
            ads->ready = c.ready;
        }
        MsgSender::SendInt(MsgId::OpenShop, ShopWnd::kShortOfCoinsPage);
        h_.Step();
        ASSERT_TRUE(Wnd()->IsShown()) << c.what;
        EXPECT_EQ(Child("_Content._LookAdsBtn._OkBtn")->Enabled(), c.ready) << c.what;
        EXPECT_TRUE(Visible("_BackBtn")) << c.what;
        const int32_t start = MsgSender::GetCoin();
        // A click that reaches a disabled button, as a script could: nothing happens either.
        Click("_Content._LookAdsBtn._OkBtn");
        if (ads != nullptr) {
            EXPECT_EQ(ads->held.size(), c.ready ? 1u : 0u) << c.what;
            if (c.finishes) {
                ads->Finish(c.complete);
            }
        }
        h_.RunFor(2.0);
        EXPECT_EQ(MsgSender::GetCoin(), start) << c.what;
        EXPECT_EQ(OfferTitle(), "X90") << c.what;
        EXPECT_TRUE(Wnd()->IsShown()) << c.what;
        // The way out still works.
        Click("_BackBtn");
        ASSERT_TRUE(h_.StepUntil([this] { return !Wnd()->IsOpen(); }, 60)) << c.what;
    }
}

TEST_F(Shop, CoinsOfAVideoThatEndsAfterTheShopWentStillArrive) {
    h_.StepAdsManagerAside();
    auto ads = core::MsgHandler::Create<FakeAds>();
    MsgSender::SendNil(MsgId::OpenShop);
    h_.Step();
    const int32_t start = MsgSender::GetCoin();
    Click("_Content._LookAdsBtn._OkBtn");
    // Closed and forgotten while the video plays, and gone once its exit has played.
    MsgSender::SendNil(MsgId::CloseShop);
    h_.RunFor(1.0);
    MsgSender::SendNil(MsgId::OpenShop);
    h_.Step();
    ads->Finish(true);
    ASSERT_TRUE(Landed(start + 90));
    // Shown again, the new shop offers what the next video pays.
    MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(OfferTitle(), "X95");
}

TEST_F(Shop, AFailedPurchaseOpensTheBackButtonPageWithTheBannerAndTheTabsHaveNone) {
    h_.Spy().Watch(MsgId::AdsPos);
    MsgSender::SendInt(MsgId::OpenShop, ShopWnd::kShortOfCoinsPage);
    h_.RunFor(0.3);
    ASSERT_NE(Wnd(), nullptr);
    EXPECT_EQ(Wnd()->Page(), 1);
    EXPECT_EQ(Wnd()->AdsPos(), 4);
    EXPECT_TRUE(Visible("_BackBtn"));
    EXPECT_FALSE(Visible("_BottomBtn"));
    ASSERT_GT(h_.Spy().Count(MsgId::AdsPos), 0);
    EXPECT_EQ(h_.Spy().All().back().value, 4);

    // Page 0: the tab bar and no banner, from the next poll on.
    Wnd()->SelectPage(ShopWnd::kTabPage);
    h_.RunFor(0.3);
    EXPECT_EQ(Wnd()->AdsPos(), 0);
    EXPECT_FALSE(Visible("_BackBtn"));
    EXPECT_TRUE(Visible("_BottomBtn"));
    EXPECT_EQ(h_.Spy().All().back().value, 0);

    // A page the shop does not have shows the nearest one.
    MsgSender::SendInt(MsgId::OpenShop, 7);
    EXPECT_EQ(Wnd()->Page(), 1);
    MsgSender::SendInt(MsgId::OpenShop, -3);
    EXPECT_EQ(Wnd()->Page(), 0);
    // Without a page the shop keeps the one it shows.
    MsgSender::SendInt(MsgId::OpenShop, 1);
    MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(Wnd()->Page(), 1);
}

TEST_F(Shop, TheWalletOpensHidesAndClosesTheShop) {
    // No shop before the first open; hiding or closing it then does nothing.
    EXPECT_EQ(Wnd(), nullptr);
    EXPECT_FALSE(OpendShop());
    MsgSender::SendNil(MsgId::HideShop);
    MsgSender::SendNil(MsgId::CloseShop);
    EXPECT_EQ(Wnd(), nullptr);

    core::IMsgResult* opened = MsgSender::SendNil(MsgId::OpenShop);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->AsInt(), 1);
    ShopWnd* first = Wnd();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->Page(), 0);
    EXPECT_TRUE(OpendShop());

    // Hidden: the component stays, so the shop still counts as open.
    MsgSender::SendNil(MsgId::HideShop);
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(OpendShop());
    MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(Wnd(), first);
    EXPECT_TRUE(first->IsShown());

    // The back button closes the window; the wallet keeps it and opens it anew.
    MsgSender::SendInt(MsgId::OpenShop, 1);
    Click("_BackBtn");
    ASSERT_TRUE(h_.StepUntil([first] { return !first->IsOpen(); }, 60));
    EXPECT_EQ(Wnd(), first);
    EXPECT_FALSE(OpendShop());
    MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(Wnd(), first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->Page(), 0);

    // CloseShop plays the exit and forgets the shop; the next open makes another.
    MsgSender::SendNil(MsgId::CloseShop);
    EXPECT_EQ(Wnd(), nullptr);
    EXPECT_FALSE(OpendShop());
    EXPECT_TRUE(first->IsClosing());
    ASSERT_TRUE(h_.StepUntil([first] { return !first->IsOpen(); }, 60));
    MsgSender::SendNil(MsgId::OpenShop);
    ASSERT_NE(Wnd(), nullptr);
    EXPECT_TRUE(Wnd()->IsShown());
    EXPECT_TRUE(OpendShop());
}

TEST_F(Shop, TheTabBarShowsTheShopTabAndLeavesForTheHomeTab) {
    h_.Spy().Watch(MsgId::OpenMain);
    MsgSender::SendNil(MsgId::OpenShop);
    h_.Step();
    features::BottomBar* bar = Wnd()->Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Current(), features::BottomBar::kShop);
    auto home = std::dynamic_pointer_cast<engine::ui::GComponent>(Child("_BottomBtn._HomeBtn"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetController("_Model")->SelectedIndex(), 0);

    bar->OnTouchAt(static_cast<float>(h_.Options().screenWidth) * 0.5f);
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenMain), 1);
    EXPECT_FALSE(Wnd()->IsShown());
    EXPECT_TRUE(Wnd()->IsOpen());
    // Shown again, the shop's tab is selected again.
    MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(Wnd()->Bar()->Current(), features::BottomBar::kShop);
    EXPECT_EQ(home->GetController("_Model")->SelectedIndex(), 0);
}

TEST_F(Shop, TheTextsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* free;
        const char* shopTab;
    };
    const Case cases[] = {
        {"English", "Shop", "FREE", "SHOP"},
        {"ChineseSimplified", "商店！", "免费", "商店"},
        {"Arabic", "المتجر", "مجانًا", "المتجر"},
    };
    MsgSender::SendNil(MsgId::OpenShop);
    h_.Step();
    for (const Case& c : cases) {
        core::LanguageSettings::Set(c.language);
        EXPECT_EQ(Child("title")->Text(), c.title) << c.language;
        EXPECT_EQ(Child("_Content._LookAdsBtn._FreeDescLabel")->Text(), c.free) << c.language;
        EXPECT_EQ(Child("_Content._LookAdsBtn._OkBtn")->Text(), c.free) << c.language;
        EXPECT_FALSE(Child("_Content._LookAdsBtn._VideoDesc")->Text().empty()) << c.language;
        EXPECT_EQ(Child("_BottomBtn._ShopBtn.title")->Text(), c.shopTab) << c.language;
        EXPECT_EQ(OfferTitle(), "X90") << c.language;
    }
}

}  // namespace
