/*
 * Checks how a banner group picks the network whose banner is on screen, by polling the group and
 * calling the load results on its units directly. The choice sits in a static ShowBannerOrder per
 * group class, where 1 stands for Max, 3 for IronSource and 0 for none. It outlives a group, so
 * the fixture resets the registry before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "services/ads/AdFakes.h"
#include "services/ads/BannerUnits.h"

namespace {

using services::AdState;
using services::BottomBannerGroup;
using services::testing::FakeIronSource;
using services::testing::FakeMax;
using services::testing::ScriptedClock;

class BannerGroups : public ::testing::Test {
protected:
    BannerGroups() { engine::ResetRegistry::ResetAllForTests(); }
    ~BannerGroups() override { engine::ResetRegistry::ResetAllForTests(); }

    // A bottom group of a Max and an IronSource banner, both asked for and loading.
    void MakeBottom() {
        group_.max = std::make_unique<services::MaxBanner>(
            7, false, std::vector<std::string>{"0123456789abcdef"}, max_, clock_);
        group_.ironSource =
            std::make_unique<services::IronSourceBanner>(std::vector<std::string>{""}, false, iron_, clock_);
        // The polls bring both units to loading. The request comes last, so the first display
        // falls into a Poll() made by the test itself.
        group_.Poll();
        group_.Poll();
        group_.RequestBanner();
    }

    // Declared before group_, so the clock and fakes passed to the units are destroyed after them.
    ScriptedClock clock_;
    FakeMax max_;
    FakeIronSource iron_;
    BottomBannerGroup group_;
};

TEST_F(BannerGroups, WithNoBannerLoadedTheIronSourceBannerIsDisplayedOnce) {
    MakeBottom();
    EXPECT_EQ(group_.max->state, AdState::LOAD);
    iron_.calls.clear();
    group_.Poll();
    group_.Poll();
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 3);
    // IronSource is displayed while still loading, and the second Poll() adds no further call.
    EXPECT_EQ(iron_.calls, (std::vector<std::string>{"DisplayBanner"}));
    EXPECT_TRUE(group_.ironSource->shown);
}

TEST_F(BannerGroups, AMaxBannerThatLoadsTakesOverOnTheNextFrame) {
    MakeBottom();
    group_.Poll();
    group_.max->OnLoaded();
    EXPECT_FALSE(group_.max->shown) << "the order still names another network";
    max_.calls.clear();
    iron_.calls.clear();
    group_.Poll();
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 1);
    EXPECT_TRUE(group_.max->shown);
    EXPECT_FALSE(group_.ironSource->shown);
    EXPECT_EQ(max_.calls, (std::vector<std::string>{"ShowBanner 0123456789abcdef"}));
    EXPECT_EQ(iron_.calls, (std::vector<std::string>{"HideBanner"}));
    // The last word of a network's status follows shown and the middle one its state; no Admob
    // unit was made, so that line reads NA.
    EXPECT_EQ(
        group_.Status(),
        "Max Status=True_DONE_True\nAdmob Status=NA\nIronSource Status=True_LOAD_False\n_ShowBannerOrder=1");
}

TEST_F(BannerGroups, AHiddenBannerThatFinishesLoadingStaysHidden) {
    MakeBottom();
    group_.HideBanner();
    group_.max->OnLoaded();
    group_.Poll();
    group_.Poll();
    EXPECT_FALSE(group_.max->shown);
    EXPECT_FALSE(group_.ironSource->shown);
    // Hiding does not stop the choice: Max still gets the order, yet neither banner is shown.
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 1);
}

TEST_F(BannerGroups, AFailedBannerGivesUpItsPlace) {
    MakeBottom();
    group_.Poll();
    ASSERT_EQ(BottomBannerGroup::ShowBannerOrder, 3);
    group_.ironSource->OnLoadFailed();
    // The order falls back to 0 inside the callback, without waiting for a Poll().
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 0);
    EXPECT_EQ(group_.ironSource->state, AdState::NONE);
    EXPECT_EQ(iron_.calls.back(), "DestroyBanner");
    // The Max banner keeps loading: its network retries by itself.
    group_.max->OnLoadFailed();
    EXPECT_EQ(group_.max->state, AdState::LOAD);
}

TEST_F(BannerGroups, TheBigBannerShowsWhenLoadedAndMovesAtOnce) {
    services::BigBannerGroup big;
    big.max = std::make_unique<services::MaxBigBanner>(7, true, std::vector<std::string>{"fedcba9876543210"},
                                                       max_, clock_);
    big.Poll();
    big.Poll();
    EXPECT_EQ(big.Status(), "Max Status=True_LOAD_False\nAdmob Status=NA\n_ShowBannerOrder=0");
    big.max->OnLoaded();
    max_.calls.clear();
    big.Poll();
    big.Poll();
    EXPECT_EQ(services::BigBannerGroup::ShowBannerOrder, 1);
    big.SetPosition(1);
    // Two polls give one ShowMRec, and the move is then sent by SetPosition itself with no poll in
    // between.
    EXPECT_EQ(max_.calls, (std::vector<std::string>{"ShowMRec fedcba9876543210",
                                                    "UpdateMRecPosition fedcba9876543210 1"}));
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 0) << "each group keeps its own order";
}

}  // namespace
