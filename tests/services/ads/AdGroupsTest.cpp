/*
 * Checks how a group with a MAX unit and an IronSource unit acts as a single ad: which result a
 * poll hands back, which network gets to show, and which CanLookTime counts as best. The fixture's
 * fakes and clock are shared by the units a test builds, so the call lists are cleared before the
 * part under test. States are set directly or through the units' callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdFakes.h"
#include "services/ads/AdGroups.h"

namespace {

using services::AdState;
using services::testing::FakeIronSource;
using services::testing::FakeMax;
using services::testing::ScriptedClock;

class AdGroups : public ::testing::Test {
protected:
    // Polls twice before a test sets any state, so what the units do at their start falls before
    // the part under test.
    void Fill(services::FullScreenMembers& group) {
        for (int i = 0; i < 2; ++i) {
            group.Poll();
        }
    }
    ScriptedClock clock_;
    FakeMax max_;
    FakeIronSource iron_;
};

TEST_F(AdGroups, APollAnswersTheFirstResultAndLeavesTheRestForTheNextFrame) {
    services::InterstitialGroup group;
    group.max = std::make_unique<services::MaxInterstitial>(std::vector<std::string>{"a"}, max_, clock_);
    group.ironSource =
        std::make_unique<services::IronSourceInterstitial>(std::vector<std::string>{}, iron_, clock_);
    Fill(group);
    group.max->state = AdState::SHOW;
    group.ironSource->state = AdState::SHOW;
    // Both units hold SHOW, but a poll returns at the first result: MAX answers 1 and the
    // IronSource unit waits. The second poll takes that one and puts it back to NONE; the third
    // finds nothing and answers -1.
    EXPECT_EQ(group.Poll(), 1);
    EXPECT_EQ(group.ironSource->state, AdState::SHOW) << "not polled in that frame";
    EXPECT_EQ(group.Poll(), 1);
    EXPECT_EQ(group.ironSource->state, AdState::NONE);
    EXPECT_EQ(group.Poll(), -1);
}

TEST_F(AdGroups, TheInterstitialShownIsTheFirstLoaded) {
    struct Case {
        bool maxLoaded;
        bool ironReady;
        std::vector<std::string> maxCalls;
        std::vector<std::string> ironCalls;
        bool shown;
    };
    // The first row fixes the order: both networks could show, yet only MAX is asked.
    const std::vector<Case> cases = {
        {true, true, {"ShowInterstitial a"}, {}, true},
        {false, true, {}, {"ShowInterstitial"}, true},
        {false, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "max " << c.maxLoaded << ", ironSource " << c.ironReady);
        services::InterstitialGroup group;
        group.max = std::make_unique<services::MaxInterstitial>(std::vector<std::string>{"a"}, max_, clock_);
        group.ironSource =
            std::make_unique<services::IronSourceInterstitial>(std::vector<std::string>{}, iron_, clock_);
        Fill(group);
        if (c.maxLoaded) {
            group.max->OnLoaded();
        }
        // The IronSource unit's own state does not count, only the network's word.
        group.ironSource->OnLoaded();
        iron_.ready = c.ironReady;
        // Drops whatever was recorded while the units were set up, so the lists compared below
        // hold only calls made from here on.
        max_.calls.clear();
        iron_.calls.clear();
        EXPECT_EQ(group.IsLoaded(), c.shown);
        EXPECT_EQ(group.ShowAd(), c.shown);
        EXPECT_EQ(max_.calls, c.maxCalls);
        EXPECT_EQ(iron_.calls, c.ironCalls);
    }
}

TEST_F(AdGroups, TheBestLoadedTimeOfTheRewardedGroup) {
    struct Case {
        int32_t max;
        bool withIron;
        int32_t iron;
        int32_t best;
    };
    // In these rows the best is the larger time: 120 against 90 gives 120, and -1 against 90 gives
    // 90. The fourth row builds no IronSource unit, so its 0 is not used and the answer stays -1.
    for (Case c : {Case{120, true, 90, 120}, Case{-1, true, 90, 90}, Case{-1, true, -1, -1},
                   Case{-1, false, 0, -1}, Case{0, true, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.max << " " << c.withIron << " " << c.iron);
        services::RewardedGroup group;
        group.max = std::make_unique<services::MaxRewarded>(std::vector<std::string>{"r"}, max_, clock_);
        group.max->CanLookTime = c.max;
        if (c.withIron) {
            group.ironSource =
                std::make_unique<services::IronSourceRewarded>(std::vector<std::string>{}, iron_, clock_);
            group.ironSource->CanLookTime = c.iron;
        }
        EXPECT_EQ(group.BestLoadedTime(), c.best);
        max_.calls.clear();
        iron_.calls.clear();
        // Showing needs a time above 0: in the last row the best is 0 and neither network is
        // asked. IronSource gets its turn only when MAX's time is not positive.
        EXPECT_EQ(group.ShowAd(), c.max > 0 || (c.withIron && c.iron > 0));
        EXPECT_EQ(max_.calls.size(), c.max > 0 ? 1u : 0u);
        EXPECT_EQ(iron_.calls.size(), c.max <= 0 && c.withIron && c.iron > 0 ? 1u : 0u);
    }
}

}  // namespace
