/*
 * Drives the online-gift countdown button with ticks and clicks, and checks the time left, the
 * title, the status page, the stored preference and the message that opens the reward window. The
 * time left and the last stored value are read through static calls, so buttons share one
 * countdown, and a test that imitates a restart has to reset that state along with the preference
 * cache. The fixture puts the memory store behind the cache and loads the package first, since
 * buttons are cut from that package.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/MsgHandler.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/EventContext.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "features/online/OnlineTimeBtn.h"
#include "support/BusFixture.h"
#include "support/BusSpy.h"

namespace {

using core::MsgId;
using core::PlayerPrefsMgr;
using features::OnlineTimeBtn;

// Online-gift buttons on the game window's "_OnlineTimeBtn" of the shipped package,
// with an in-memory store behind the preference cache.
class OnlineGift : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        PlayerPrefsMgr::SetStore(&store_);
        // A package that fails to load ends the test here, before NewButton tries to create a
        // window from it.
        ASSERT_NE(engine::ui::UIPackage::AddPackage("UI/Brella"), nullptr);
        spy_ = core::MsgHandler::Create<test::BusSpy>();
        spy_->Watch(MsgId::OpenOnlineRewardWnd);
    }
    void TearDown() override {
        // The spy goes before the base fixture is torn down, the reverse of the order in SetUp.
        spy_.reset();
        BusFixture::TearDown();
    }

    // A new game window's button, on the UI root.
    std::shared_ptr<engine::ui::GComponent> NewButton() {
        auto window = std::dynamic_pointer_cast<engine::ui::GComponent>(
            engine::ui::UIPackage::CreateObject("Brella", "Voxa3dGameWnd"));
        EXPECT_NE(window, nullptr);
        engine::ui::GRoot::Inst().AddChild(window);
        return window->GetChildAs<engine::ui::GComponent>("_OnlineTimeBtn");
    }
    static int32_t Page(const engine::ui::GComponent& button) {
        return button.GetController(OnlineTimeBtn::kStatusName)->SelectedIndex();
    }
    static std::string Title(const engine::ui::GComponent& button) {
        return button.GetChild("title")->Text();
    }
    static void Click(engine::ui::GComponent& button) {
        // The click listeners are called directly with a default context, so no pointer position
        // takes part.
        engine::ui::EventContext context;
        button.OnClick().Call(context);
    }
    // Ticks of 100 ms for ms milliseconds.
    static void Run(OnlineTimeBtn& b, float ms) {
        // The number of ticks is ms / 100 rounded up: 599900 gives 5999 ticks, while 250 would
        // give three and so run 300 ms.
        for (float t = 0.0f; t < ms; t += 100.0f) {
            b.Tick(100.0f);
        }
    }

    // The cache is given the address of this store. It stays in place when the cache is reset,
    // which is how a saved value survives the imitated restart.
    engine::MemoryPrefStore store_;
    std::unique_ptr<test::BusSpy> spy_;
};

TEST_F(OnlineGift, TheCountdownRunsOutOnceAndAClaimStartsTenMinutesAgainStoredAtOnce) {
    auto com = NewButton();
    ASSERT_NE(com, nullptr);
    OnlineTimeBtn button(com);
    EXPECT_EQ(com->GetChildByPath("_ReceiveBtn.tip")->Text(),
              core::Localization::Get(OnlineTimeBtn::kFreeKey).value_or("?"));
    button.Tick(100.0f);
    // The title shows whole seconds rounded down: 599900 ms left reads 09:59, not 10:00.
    EXPECT_EQ(Title(*com), "09:59");
    EXPECT_EQ(OnlineTimeBtn::Remaining(), OnlineTimeBtn::kIntervalMs - 100);

    // A click while counting does nothing.
    Click(*com);
    EXPECT_EQ(spy_->Count(MsgId::OpenOnlineRewardWnd), 0);

    // Together with the first tick this makes 600000 ms, the whole interval, so the countdown ends
    // at exactly 0.
    Run(button, 599900.0f);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), 0);
    EXPECT_TRUE(button.Claimable());
    EXPECT_EQ(Page(*com), OnlineTimeBtn::kClaimable);
    EXPECT_EQ(Title(*com), core::Localization::Get(OnlineTimeBtn::kClaimKey).value_or("?"));
    // It waits at 0 for the claim.
    Run(button, 5000.0f);
    EXPECT_EQ(Title(*com), core::Localization::Get(OnlineTimeBtn::kClaimKey).value_or("?"));

    // The first click claims and starts the count again, so the second one meets a counting button
    // and sends nothing.
    Click(*com);
    Click(*com);
    EXPECT_EQ(spy_->Count(MsgId::OpenOnlineRewardWnd), 1);
    EXPECT_FALSE(button.Claimable());
    EXPECT_EQ(Page(*com), OnlineTimeBtn::kCounting);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), OnlineTimeBtn::kIntervalMs);
    // Stored at once: a restart within the next ten seconds does not offer the gift again.
    EXPECT_EQ(PlayerPrefsMgr::GetInt(OnlineTimeBtn::kPrefKey, -1), OnlineTimeBtn::kIntervalMs);
    button.Tick(1000.0f);
    EXPECT_EQ(Title(*com), "09:59");
}

TEST_F(OnlineGift, TwoButtonsShowOneCountdownAndAClaimOnOneMakesTheOtherCountAgain) {
    auto homeCom = NewButton();
    auto gameCom = NewButton();
    OnlineTimeBtn home(homeCom);
    OnlineTimeBtn game(gameCom);
    // Each window ticks its own button while it is up.
    Run(home, 300000.0f);
    // Both buttons take their ticks off the same countdown: 600000 - 300000 - 100 = 299900.
    game.Tick(100.0f);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), 299900);
    // This tick brings the first title up to date: 299800 ms are left, 04:59 on both.
    home.Tick(100.0f);
    EXPECT_EQ(Title(*homeCom), Title(*gameCom));
    // Only 299800 ms are left, so the last two ticks find the countdown at 0 and leave it there.
    Run(game, 300000.0f);
    home.Tick(100.0f);
    ASSERT_TRUE(game.Claimable());
    ASSERT_TRUE(home.Claimable());

    Click(*gameCom);
    EXPECT_EQ(spy_->Count(MsgId::OpenOnlineRewardWnd), 1);
    // The other one still shows its claim until its next tick, which only turns it back.
    EXPECT_EQ(Page(*homeCom), OnlineTimeBtn::kClaimable);
    home.Tick(100.0f);
    EXPECT_FALSE(home.Claimable());
    EXPECT_EQ(Page(*homeCom), OnlineTimeBtn::kCounting);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), OnlineTimeBtn::kIntervalMs);
    Click(*homeCom);
    EXPECT_EQ(spy_->Count(MsgId::OpenOnlineRewardWnd), 1);
    // The tick that turned the page back took nothing off, so 2000 ms from the full 600000 leave
    // 598000, shown as 09:58.
    home.Tick(2000.0f);
    EXPECT_EQ(Title(*homeCom), "09:58");
}

TEST_F(OnlineGift, ARestartResumesFromTheValueStoredAboutEveryTenSeconds) {
    {
        OnlineTimeBtn button(NewButton());
        // Stored once 10001 ms have gone since the last store, then 5 s more pass.
        Run(button, 10000.0f);
        // Reading the full interval rather than the default of -1 shows that a value was stored at
        // the start, before the first ten seconds were over.
        EXPECT_EQ(PlayerPrefsMgr::GetInt(OnlineTimeBtn::kPrefKey, -1), OnlineTimeBtn::kIntervalMs);
        button.Tick(100.0f);
        EXPECT_EQ(PlayerPrefsMgr::GetInt(OnlineTimeBtn::kPrefKey, -1), 589900);
        EXPECT_EQ(OnlineTimeBtn::LastSaved(), 589900);
        Run(button, 5000.0f);
        EXPECT_EQ(OnlineTimeBtn::Remaining(), 584900);
        // Moves the cached value into the store, because the cache is dropped below and the new
        // button can only read what the store holds.
        PlayerPrefsMgr::FlushNow();
    }
    // The process ends: only the store remains.
    PlayerPrefsMgr::ResetForTests();
    // The static countdown is reset as well, so that the new button's value can only come from the
    // store and not from the 584900 still in memory.
    OnlineTimeBtn::ResetForTests();
    PlayerPrefsMgr::SetStore(&store_);
    OnlineTimeBtn again(NewButton());
    // The 5 s after the last store are lost: the count resumes at 589900, not at 584900.
    EXPECT_EQ(OnlineTimeBtn::Remaining(), 589900);
    EXPECT_EQ(OnlineTimeBtn::LastSaved(), 589900);
}

TEST_F(OnlineGift, AStoredCountdownOutsideTenMinutesStartsAgain) {
    // A stored value from 0 up to the interval is kept, and one outside that range gives the full
    // interval. 0 is a valid value meaning the gift is due, so it must not be taken for a missing
    // one.
    const struct {
        int32_t stored;
        int64_t remaining;
    } cases[] = {{-5, OnlineTimeBtn::kIntervalMs},
                 {OnlineTimeBtn::kIntervalMs + 1, OnlineTimeBtn::kIntervalMs},
                 {0, 0},
                 {1234, 1234}};
    for (const auto& c : cases) {
        PlayerPrefsMgr::SetInt(OnlineTimeBtn::kPrefKey, c.stored);
        // Constructing a button reads the stored value again, so the rounds need no reset between
        // them.
        OnlineTimeBtn button(NewButton());
        EXPECT_EQ(OnlineTimeBtn::Remaining(), c.remaining) << c.stored;
    }
    // A saved 0 is claimable at the first tick.
    PlayerPrefsMgr::SetInt(OnlineTimeBtn::kPrefKey, 0);
    auto com = NewButton();
    OnlineTimeBtn button(com);
    button.Tick(16.0f);
    EXPECT_TRUE(button.Claimable());
}

TEST_F(OnlineGift, WithoutAButtonTheCountdownStillRuns) {
    OnlineTimeBtn button(nullptr);
    // Showing and ticking must both work without a component, as the countdown itself does not
    // depend on one.
    button.SetVisible(true);
    Run(button, 1000.0f);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), OnlineTimeBtn::kIntervalMs - 1000);
}

}  // namespace
