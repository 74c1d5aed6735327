/*
 * Drives ad units from networks that play scripted events and checks the numbers the groups hand
 * back. A test typically sets the script for a format, builds a unit and attaches it to its link,
 * runs frames until the ad has loaded, then shows it and runs more frames. In a frame the clocks
 * move, the networks send what is due through the links into the units, and the two full-screen
 * groups are polled. Results other than -1 pile up in results_, which the tests compare. The
 * banner group belongs to its own test, which polls it by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/sdk/ScriptedAdNetwork.h"
#include "services/ads/AdFakes.h"
#include "services/ads/AdGroups.h"
#include "services/ads/AdNetworkLinks.h"
#include "services/ads/AdmobBanners.h"
#include "services/ads/AdmobFullScreenUnits.h"
#include "services/ads/BannerUnits.h"

// The units over scripted networks: the networks' events, in the orders and with
// the faults real networks show (duplicates, events that never come, failures,
// stalls), reach the units through the links and come out as group results.

namespace {

using engine::sdk::AdEventKind;
using engine::sdk::AdFormat;
using engine::sdk::ScriptedAdNetwork;
using services::AdState;
using services::testing::ScriptedClock;
using K = AdEventKind;

// The Max units are built with this id and take only events that carry it, so a test that delivers
// an event by hand has to use the same string.
const std::string kMaxId = "0123456789abcdef";
const std::string kAdmobId = "ca-app-pub-0000000000000000/0000000001";

enum class Net { Max, Admob, IronSource };

const char* NetName(Net n) {
    return n == Net::Max ? "Max" : (n == Net::Admob ? "Admob" : "IronSource");
}

class AdNetworkLinks : public ::testing::Test {
protected:
    // The registry is reset at both ends, so state registered there neither comes in from an
    // earlier test nor leaks into the next. The destructor's reset runs before the members go,
    // while the units still exist.
    AdNetworkLinks() { engine::ResetRegistry::ResetAllForTests(); }
    ~AdNetworkLinks() override { engine::ResetRegistry::ResetAllForTests(); }

    ScriptedAdNetwork& Network(Net n) { return n == Net::Max ? max_ : (n == Net::Admob ? admob_ : iron_); }

    // A rewarded group with one unit of the network, attached to its link.
    void MakeRewarded(Net n) {
        // Dropping the whole group first leaves the chosen network's unit as the only one, so a
        // result or a loaded time can't come from a unit of an earlier case.
        rewarded_ = {};
        switch (n) {
            case Net::Max:
                rewarded_.max = std::make_unique<services::MaxRewarded>(std::vector<std::string>{kMaxId},
                                                                        maxLink_, clock_);
                maxLink_.Attach(AdFormat::Rewarded, *rewarded_.max);
                break;
            case Net::Admob:
                rewarded_.admob = std::make_unique<services::AdmobRewarded>(
                    std::vector<std::string>{kAdmobId}, admobLink_, clock_);
                admobLink_.Attach(AdFormat::Rewarded, *rewarded_.admob);
                break;
            case Net::IronSource:
                // The IronSource full-screen units get an empty id list, where the other two
                // networks need one id to load.
                rewarded_.ironSource = std::make_unique<services::IronSourceRewarded>(
                    std::vector<std::string>{}, ironLink_, clock_);
                ironLink_.Attach(AdFormat::Rewarded, *rewarded_.ironSource);
                break;
        }
    }
    void MakeInterstitial(Net n) {
        // As with the rewarded group, units left from an earlier case go before the new one is
        // built.
        inter_ = {};
        switch (n) {
            case Net::Max:
                inter_.max = std::make_unique<services::MaxInterstitial>(std::vector<std::string>{kMaxId},
                                                                         maxLink_, clock_);
                maxLink_.Attach(AdFormat::Interstitial, *inter_.max);
                break;
            case Net::Admob:
                inter_.admob = std::make_unique<services::AdmobInterstitial>(
                    std::vector<std::string>{kAdmobId}, admobLink_, clock_);
                admobLink_.Attach(AdFormat::Interstitial, *inter_.admob);
                break;
            case Net::IronSource:
                inter_.ironSource = std::make_unique<services::IronSourceInterstitial>(
                    std::vector<std::string>{}, ironLink_, clock_);
                ironLink_.Attach(AdFormat::Interstitial, *inter_.ironSource);
                break;
        }
    }
    // One frame: the clocks move, the networks deliver what fell due, the groups poll.
    void Frame() {
        // Both clocks have to move before the networks and the polls, so that timers read in this
        // frame already include its delta.
        clock_.real += clock_.delta;
        clock_.game += clock_.delta;
        // All three networks advance, also those without a unit, so their time stays in step with
        // the clocks.
        for (ScriptedAdNetwork* n : {&max_, &admob_, &iron_}) {
            n->Advance(clock_.delta);
        }
        // Both groups are polled in every frame, rewarded first. -1 means that nothing ended; 0
        // would count as a result and be kept.
        for (int32_t r : {rewarded_.Poll(), inter_.Poll()}) {
            if (r != -1) {
                results_.push_back(r);
            }
        }
    }
    void Frames(float seconds) {
        // The half rounds to the nearest frame count: a quotient of 59.99 for one second would
        // otherwise be cut to 59 frames.
        for (int i = 0; i < static_cast<int>(seconds / clock_.delta + 0.5f); ++i) {
            Frame();
        }
    }

    // The order of these members matters. The links take references to the networks, and the units
    // in the groups are given the links and the clock, so groups must be declared after links and
    // links after networks. Destruction then runs backwards and takes the units first.
    ScriptedClock clock_;
    ScriptedAdNetwork max_{"Max"};
    ScriptedAdNetwork admob_{"Admob"};
    ScriptedAdNetwork iron_{"IronSource"};
    services::MaxLink maxLink_{max_};
    services::AdmobLink admobLink_{admob_};
    services::IronSourceLink ironLink_{iron_};
    services::RewardedGroup rewarded_;
    services::InterstitialGroup inter_;
    std::vector<int32_t> results_;
};

// Every order a network may send its events in, and the result the caller sees:
// a reward earned is reported once, whatever follows it in the same frame.
TEST_F(AdNetworkLinks, TheNetworksEventOrdersGiveOneResult) {
    struct Case {
        Net net;
        AdFormat format;
        std::vector<K> events;
        // The whole list of results expected from the show, not just the last one; an empty list
        // means that the caller hears nothing.
        std::vector<int32_t> results;
        const char* what;
    };
    // The two formats treat a show without success differently: a rewarded ad that fails or is
    // closed early gives no result, while an interstitial that can't show still gives 1, so its
    // caller can go on.
    const std::vector<Case> cases = {
        {Net::Max, AdFormat::Rewarded, {K::Displayed, K::Reward, K::Hidden}, {1}, "reward before hidden"},
        {Net::Max, AdFormat::Rewarded, {K::Displayed, K::Hidden, K::Reward}, {1}, "reward after hidden"},
        {Net::Max,
         AdFormat::Rewarded,
         {K::Displayed, K::Reward, K::Reward, K::Hidden, K::Hidden},
         {1},
         "duplicated reward and hidden"},
        {Net::Max, AdFormat::Rewarded, {K::Displayed, K::Hidden}, {}, "closed early"},
        {Net::Max, AdFormat::Rewarded, {K::DisplayFailed}, {}, "failed to show"},
        {Net::Admob,
         AdFormat::Rewarded,
         {K::Displayed, K::Impression, K::Reward, K::Hidden},
         {1},
         "its own order"},
        {Net::Admob,
         AdFormat::Rewarded,
         {K::Displayed, K::Reward, K::Displayed, K::Hidden},
         {1},
         "a duplicated opened after the reward"},
        {Net::Admob, AdFormat::Rewarded, {K::Displayed, K::Hidden}, {}, "closed before the impression"},
        {Net::IronSource,
         AdFormat::Rewarded,
         {K::Displayed, K::Reward, K::Hidden},
         {1},
         "rewarded then closed"},
        {Net::IronSource,
         AdFormat::Rewarded,
         {K::Displayed, K::Hidden, K::Reward},
         {1},
         "closed then rewarded"},
        {Net::IronSource, AdFormat::Rewarded, {K::Displayed, K::Hidden, K::Hidden}, {}, "closed twice"},
        {Net::Max,
         AdFormat::Interstitial,
         {K::Displayed, K::Displayed, K::Hidden, K::Hidden},
         {1},
         "duplicated interstitial events"},
        {Net::Admob,
         AdFormat::Interstitial,
         {K::Displayed, K::Impression, K::Hidden},
         {1},
         "opened and closed"},
        {Net::IronSource,
         AdFormat::Interstitial,
         {K::DisplayFailed},
         {1},
         "an interstitial that cannot show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NetName(c.net)) + " " + engine::sdk::AdFormatName(c.format) + ": " + c.what);
        results_.clear();
        ScriptedAdNetwork& net = Network(c.net);
        // The networks live through the whole loop and keep their scripts, so both settings are
        // written again for each case.
        net.Script(c.format).showEvents = c.events;
        net.Script(c.format).eventGap = 0.0f;
        if (c.format == AdFormat::Rewarded) {
            // The other group is emptied because Frame polls both, and a unit left there could add
            // results of its own.
            inter_ = {};
            MakeRewarded(c.net);
        } else {
            rewarded_ = {};
            MakeInterstitial(c.net);
        }
        if (c.net == Net::IronSource && c.format == AdFormat::Rewarded) {
            iron_.Initialize("0123abcde");  // it loads its rewarded videos by itself
        }
        Frames(1.0f);
        if (c.format == AdFormat::Rewarded) {
            ASSERT_GT(rewarded_.BestLoadedTime(), 0);
            ASSERT_TRUE(rewarded_.ShowAd());
        } else {
            // For IronSource the interstitial is checked by its unit's state and shown on the unit
            // itself; the other networks go through the group.
            ASSERT_TRUE(c.net == Net::IronSource || inter_.IsLoaded());
            if (c.net == Net::IronSource) {
                ASSERT_TRUE(inter_.ironSource->state == AdState::DONE);
                inter_.ironSource->Show();
            } else {
                ASSERT_TRUE(inter_.ShowAd());
            }
        }
        Frames(0.5f);  // all the events in one frame, and the countdown not yet run out
        // Half a second is 30 frames, well under the 63 polls after which an interstitial with no
        // events ends by itself. A 1 found here therefore comes from the events.
        EXPECT_EQ(results_, c.results);
        // Another 3600 frames give late duplicates, the countdown and the reload their chance;
        // anything they reported would be appended and break the comparison.
        Frames(60.0f);
        EXPECT_EQ(results_, c.results) << "nothing more, and the unit reloads";
    }
}

// A show reports once: the events that follow its result, in later frames (a
// network's hidden after its displayed, a duplicated reward), pay nothing more, even
// to the next show.
TEST_F(AdNetworkLinks, EventsAfterAShowsResultPayNothingMore) {
    struct Case {
        Net net;
        AdFormat format;
        std::vector<K> events;
        const char* what;
    };
    const std::vector<Case> cases = {
        {Net::Max, AdFormat::Interstitial, {K::Displayed, K::Hidden}, "displayed, then hidden"},
        {Net::Max, AdFormat::Interstitial, {K::Displayed, K::Displayed, K::DisplayFailed}, "duplicates"},
        {Net::Admob, AdFormat::Interstitial, {K::Displayed, K::Impression, K::Hidden}, "opened, then closed"},
        {Net::IronSource, AdFormat::Interstitial, {K::Displayed, K::Hidden}, "opened, then closed"},
        {Net::Max,
         AdFormat::Rewarded,
         {K::Displayed, K::Reward, K::Reward, K::Hidden},
         "a duplicated reward"},
        {Net::Admob,
         AdFormat::Rewarded,
         {K::Displayed, K::Impression, K::Reward, K::Hidden},
         "impression, reward"},
        {Net::IronSource,
         AdFormat::Rewarded,
         {K::Displayed, K::Reward, K::Hidden, K::Reward},
         "a late reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NetName(c.net)) + " " + engine::sdk::AdFormatName(c.format) + ": " + c.what);
        results_.clear();
        ScriptedAdNetwork& net = Network(c.net);
        net.Script(c.format).showEvents = c.events;
        // With four events the first and the last are 45 frames apart, so each is handled by a
        // different poll, unlike in the test above where one poll sees them all.
        net.Script(c.format).eventGap = 0.25f;  // one event every 15 frames
        if (c.format == AdFormat::Rewarded) {
            inter_ = {};
            MakeRewarded(c.net);
            if (c.net == Net::IronSource) {
                iron_.Initialize("0123abcde");
            }
        } else {
            rewarded_ = {};
            MakeInterstitial(c.net);
        }
        Frames(1.0f);
        // The comma expression calls Show on the IronSource unit and then yields true, which gives
        // this branch the bool that the other two get from ShowAd.
        bool shown = c.format == AdFormat::Rewarded ? rewarded_.ShowAd()
                     : c.net == Net::IronSource     ? (inter_.ironSource->Show(), true)
                                                    : inter_.ShowAd();
        ASSERT_TRUE(shown);
        Frames(60.0f);
        // Every case in the table ends in exactly one 1, so a second payment would show up as a
        // longer list.
        EXPECT_EQ(results_, std::vector<int32_t>{1});
    }
}

TEST_F(AdNetworkLinks, AnInterstitialWhoseEventsNeverComeEndsOnThe63rdFrame) {
    // With no events scripted, the unit's own countdown is all that can end the show. Frames 1 to
    // 62 must stay silent and frame 63 gives the 1, so the caller isn't left waiting.
    max_.Script(AdFormat::Interstitial).showEvents = {};
    MakeInterstitial(Net::Max);
    Frames(1.0f);
    ASSERT_TRUE(inter_.ShowAd());
    for (int i = 1; i < 63; ++i) {
        Frame();
        ASSERT_TRUE(results_.empty()) << "frame " << i;
    }
    Frame();
    EXPECT_EQ(results_, std::vector<int32_t>{1});
}

TEST_F(AdNetworkLinks, ARewardedAdWhoseRewardNeverComesGivesNoResult) {
    for (Net n : {Net::Max, Net::Admob}) {
        SCOPED_TRACE(NetName(n));
        results_.clear();
        // Only the opening is sent, neither a reward nor a close. Unlike the interstitial, a
        // rewarded unit has no countdown that pays: 120 s, or 7200 frames, pass without a result.
        Network(n).Script(AdFormat::Rewarded).showEvents = {K::Displayed};
        MakeRewarded(n);
        Frames(1.0f);
        ASSERT_TRUE(rewarded_.ShowAd());
        Frames(120.0f);
        EXPECT_TRUE(results_.empty());
    }
}

TEST_F(AdNetworkLinks, LoadFailuresBackOffAndAStallWaitsForEver) {
    // The first two loads fail and the third is filled. Each failure puts the unit back to NONE
    // and raises retryAttempt, and the next load waits for its delay.
    max_.Script(AdFormat::Rewarded).failNext = 2;
    MakeRewarded(Net::Max);
    Frames(1.0f);
    EXPECT_EQ(rewarded_.max->state, AdState::NONE);
    EXPECT_EQ(rewarded_.max->retryAttempt, 1);
    Frames(2.5f);  // 2 s of delay and the answer's latency
    EXPECT_EQ(rewarded_.max->retryAttempt, 2);
    Frames(4.6f);
    EXPECT_GT(rewarded_.BestLoadedTime(), 0) << "the third load filled";

    admob_.Script(AdFormat::Rewarded).stall = true;
    MakeRewarded(Net::Admob);
    // Cleared after the unit is built, so the count below covers only the frames that follow.
    admob_.ClearCalls();
    Frames(60.0f);
    EXPECT_EQ(rewarded_.admob->state, AdState::LOAD);
    EXPECT_EQ(rewarded_.BestLoadedTime(), -1);
    // A unit in LOAD doesn't start another load by itself: 60 s without an answer still leave one
    // call.
    EXPECT_EQ(admob_.Calls().size(), 1u) << "one load, never answered";
}

TEST_F(AdNetworkLinks, TheLatencyDecidesWhenTheAdIsReady) {
    max_.Script(AdFormat::Rewarded).latency = 3.0f;
    MakeRewarded(Net::Max);
    // The two checks stand on either side of the 3 s latency, at 2.9 s and 3.1 s, with the few
    // frames needed to begin the load falling inside that margin.
    Frames(2.9f);
    EXPECT_EQ(rewarded_.BestLoadedTime(), -1);
    Frames(0.2f);
    EXPECT_GT(rewarded_.BestLoadedTime(), 0);
}

TEST_F(AdNetworkLinks, TheLateEventsOfADestroyedAdObjectAreNotSent) {
    admob_.Script(AdFormat::Interstitial).showEvents = {K::Displayed, K::Hidden};
    admob_.Script(AdFormat::Interstitial).eventGap = 30.0f;
    MakeInterstitial(Net::Admob);
    Frames(1.0f);
    // The handle is read before the show, because after the reload Ad() would name another object.
    int32_t first = static_cast<services::AdmobFullScreenUnit&>(*inter_.admob).Ad();
    ASSERT_TRUE(inter_.ShowAd());
    Frames(31.0f);  // opened; the closed event is still to come
    ASSERT_EQ(results_, std::vector<int32_t>{1});
    Frames(25.0f);  // the reload destroyed the shown object
    // Proves that the reload really destroyed the object that was shown, and not just that its
    // events stayed away.
    EXPECT_NE(std::find(admob_.Calls().begin(), admob_.Calls().end(), "Destroy #" + std::to_string(first)),
              admob_.Calls().end());
    EXPECT_EQ(inter_.admob->state, AdState::DONE);
    EXPECT_EQ(results_, std::vector<int32_t>{1}) << "its closed event never arrived";
}

TEST_F(AdNetworkLinks, ARewardedVideoThatLoadedBeforeItsUnitExistedIsStillHeard) {
    iron_.Initialize("0123abcde");
    iron_.Advance(1.0f);
    MakeRewarded(Net::IronSource);
    // No frame has run since the unit was made, so its state must come from building and attaching
    // it: the loaded event had already passed.
    EXPECT_EQ(rewarded_.ironSource->state, AdState::DONE);
    EXPECT_GT(rewarded_.BestLoadedTime(), 0);
}

TEST_F(AdNetworkLinks, TheStartAndThePaidImpressionsReachTheAdsModule) {
    int started = 0;
    std::vector<std::string> paid;
    // The lambdas hold references to locals of this test while the links belong to the fixture, so
    // the networks must not be advanced after the body ends.
    maxLink_.onInitialized = [&] { ++started; };
    maxLink_.onRevenue = [&](const engine::sdk::AdEvent& e) { paid.push_back(e.unitId + " " + e.adNetwork); };
    max_.Script(AdFormat::Rewarded).revenue = 0.02;
    // Both callbacks have to be in place before this call, or the start could pass unheard.
    max_.Initialize("");
    MakeRewarded(Net::Max);
    Frames(1.0f);
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(rewarded_.ShowAd());
    Frames(0.1f);
    // One show is reported as paid once, with the unit's id and the network that filled it.
    EXPECT_EQ(paid, std::vector<std::string>{kMaxId + " MaxNetwork"});
    EXPECT_EQ(results_, std::vector<int32_t>{1});
}

TEST_F(AdNetworkLinks, BannersLoadAndShowThroughTheirNetworks) {
    services::BottomBannerGroup bottom;
    bottom.max =
        std::make_unique<services::MaxBanner>(7, true, std::vector<std::string>{kMaxId}, maxLink_, clock_);
    bottom.ironSource =
        std::make_unique<services::IronSourceBanner>(std::vector<std::string>{""}, true, ironLink_, clock_);
    maxLink_.Attach(AdFormat::Banner, *bottom.max);
    ironLink_.Attach(AdFormat::Banner, *bottom.ironSource);
    // Max answers after 2 s. The first loop lasts 0.5 s, so only IronSource can be ready; the
    // second brings the total to 2.5 s, by when Max has loaded and takes the place.
    max_.Script(AdFormat::Banner).latency = 2.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        // Frame doesn't know this group, so it is polled here, after the networks have delivered,
        // as Frame does for its own.
        bottom.Poll();
    }
    ASSERT_EQ(iron_.Banners().size(), 1u);
    EXPECT_TRUE(iron_.Banners().begin()->second.shown) << "the last network shows while Max loads";
    for (int i = 0; i < 120; ++i) {
        Frame();
        bottom.Poll();
    }
    ASSERT_EQ(max_.Banners().size(), 1u);
    // A reference, not a copy: the last check reads the same banner again after HideBanner.
    const auto& maxBanner = max_.Banners().begin()->second;
    EXPECT_TRUE(maxBanner.shown);
    EXPECT_EQ(maxBanner.place, 7);
    EXPECT_EQ(maxBanner.background, 0u);
    EXPECT_FALSE(iron_.Banners().begin()->second.shown);
    bottom.HideBanner();
    EXPECT_FALSE(maxBanner.shown);
}

TEST_F(AdNetworkLinks, AnEventOfAnotherUnitIdIsNotTheUnits) {
    MakeRewarded(Net::Max);
    // Six frames are enough to start the load but too few for its answer, which leaves the unit in
    // LOAD for the events below.
    Frames(0.1f);
    ASSERT_EQ(rewarded_.max->state, AdState::LOAD);
    // Deliver sends an event at once, without a frame or a script. The two events differ only in
    // the unit id, so the id alone decides that the first is ignored and the second ends the load.
    max_.Deliver({K::LoadFailed, AdFormat::Rewarded, "fedcba9876543210", 0, {}, {}, {}});
    EXPECT_EQ(rewarded_.max->state, AdState::LOAD);
    max_.Deliver({K::LoadFailed, AdFormat::Rewarded, kMaxId, 0, {}, {}, {}});
    EXPECT_EQ(rewarded_.max->state, AdState::NONE);
}

}  // namespace
