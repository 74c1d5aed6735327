/*
 * Tests the Admob full-screen and banner units against a recorder, with the test playing the
 * network. A unit is polled until it has asked for a load, then the test calls its event methods
 * with the handle from that load and reads the effect from the next poll, the unit's state or the
 * recorded calls. Full-screen units report -1 for nothing, 1 for a finished or paid show and, for
 * rewarded interstitials, 0 for a close without reward. Banner units share a static order that
 * says which network's banner is on screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "services/ads/AdFakes.h"
#include "services/ads/AdGroups.h"
#include "services/ads/AdmobBanners.h"
#include "services/ads/AdmobFake.h"
#include "services/ads/AdmobFullScreenUnits.h"
#include "services/ads/BannerUnits.h"

namespace {

using services::AdmobFullScreenUnit;
using services::AdmobPosition;
using services::AdmobSize;
using services::AdState;
using services::BigBannerGroup;
using services::BottomBannerGroup;
using services::testing::FakeAdmob;
using services::testing::FakeIronSource;
using services::testing::FakeMax;
using services::testing::ScriptedClock;

const std::string kId = "ca-app-pub-0000000000000000/0000000001";
const std::string kId2 = "ca-app-pub-0000000000000000/0000000002";

// The order of the values matters: one test casts them to AdmobFormat through their numbers.
enum class Kind { Interstitial, Rewarded, RewardedInterstitial };

const char* KindName(Kind k) {
    return k == Kind::Interstitial ? "AdmobInterstitial"
                                   : (k == Kind::Rewarded ? "AdmobRewarded" : "AdmobRewardedInterstitial");
}

class AdmobUnits : public ::testing::Test {
protected:
    AdmobUnits() { engine::ResetRegistry::ResetAllForTests(); }
    ~AdmobUnits() override { engine::ResetRegistry::ResetAllForTests(); }

    // All units made here share the fixture's recorder and clock, so handles go on counting from
    // one unit to the next until admob_ is replaced.
    std::unique_ptr<AdmobFullScreenUnit> Make(Kind kind, std::vector<std::string> ids = {kId}) {
        switch (kind) {
            case Kind::Interstitial:
                return std::make_unique<services::AdmobInterstitial>(ids, admob_, clock_);
            case Kind::Rewarded:
                return std::make_unique<services::AdmobRewarded>(ids, admob_, clock_);
            case Kind::RewardedInterstitial:
                return std::make_unique<services::AdmobRewardedInterstitial>(ids, admob_, clock_);
        }
        // Reached only by a value outside the enum.
        return nullptr;
    }
    // Moves both clocks by one delta and polls once, so the return value is the result of exactly
    // this frame.
    int32_t Frame(services::AdUnit& unit) {
        clock_.real += clock_.delta;
        clock_.game += clock_.delta;
        return unit.Poll();
    }
    // Takes a new unit to DONE: two frames bring it to LOAD, and the answer must carry the handle
    // from Loading(), since other handles are ignored. EXPECT is used because gtest's ASSERT
    // macros can't stand in a function that returns a value.
    std::unique_ptr<AdmobFullScreenUnit> Loaded(Kind kind) {
        auto unit = Make(kind);
        Frame(*unit);
        Frame(*unit);
        EXPECT_EQ(unit->state, AdState::LOAD) << KindName(kind);
        unit->OnAdLoaded(unit->Loading());
        EXPECT_EQ(unit->state, AdState::DONE) << KindName(kind);
        return unit;
    }

    ScriptedClock clock_;
    FakeAdmob admob_;
    FakeMax max_;
    FakeIronSource iron_;
};

TEST_F(AdmobUnits, EachLoadMakesAnAdObjectAndTheInterstitialDestroysTheOldOne) {
    struct Case {
        Kind kind;
        float interval;
        std::vector<std::string> secondLoad;
    };
    const Case cases[] = {
        {Kind::Interstitial, 15.0f, {"DestroyAd #1", "LoadAd interstitial " + kId + " #2"}},
        {Kind::Rewarded, 20.0f, {"LoadAd rewarded " + kId + " #2"}},
        {Kind::RewardedInterstitial, 20.0f, {"LoadAd rewarded_interstitial " + kId + " #2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        // The recorder is assigned in place, so references to it stay valid, and its handles start
        // from 1 again for the numbers expected in the table.
        admob_ = FakeAdmob{};
        auto unit = Loaded(c.kind);
        EXPECT_EQ(unit->ReloadInterval(), c.interval);
        EXPECT_EQ(unit->Ad(), 1);
        // The load time is kept in whole seconds, cut down from the real clock.
        EXPECT_EQ(unit->CanLookTime, static_cast<int32_t>(clock_.real));
        EXPECT_EQ(admob_.calls,
                  (std::vector<std::string>{std::string("LoadAd ") +
                                            FakeAdmob::FormatName(static_cast<services::AdmobFormat>(
                                                static_cast<int32_t>(c.kind))) +
                                            " " + kId + " #1"}));
        admob_.calls.clear();
        // Setting NONE by hand lets BeginLoad run at once, without waiting for the 15 s or 20 s
        // interval. Only the interstitial destroys object 1 before it asks for object 2.
        unit->state = AdState::NONE;
        unit->BeginLoad(true);
        EXPECT_EQ(admob_.calls, c.secondLoad);
    }
}

TEST_F(AdmobUnits, ARewardedInterstitialWithoutAnIdDoesNotLoad) {
    auto unit = Make(Kind::RewardedInterstitial, {""});
    Frame(*unit);
    Frame(*unit);
    // The same two frames take the units in Loaded to LOAD, so an empty list here means that no
    // load was asked for.
    EXPECT_TRUE(admob_.calls.empty());
}

TEST_F(AdmobUnits, AFailedLoadTriesTheNextIdAtOnceThenGivesUp) {
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::RewardedInterstitial}) {
        SCOPED_TRACE(KindName(kind));
        admob_ = FakeAdmob{};
        auto unit = Make(kind, {kId, kId2});
        Frame(*unit);
        Frame(*unit);
        // The retry happens inside this call, with no poll between: idIndex goes from 0 to 1 and a
        // load with the second id is recorded.
        unit->OnAdLoadFailed(unit->Loading());
        EXPECT_EQ(unit->idIndex, 1);
        EXPECT_EQ(unit->state, AdState::LOAD);
        ASSERT_FALSE(admob_.calls.empty());
        EXPECT_NE(admob_.calls.back().find(kId2), std::string::npos) << admob_.calls.back();
        // Loading() is read again because the second attempt has a handle of its own. With no ids
        // left, the unit falls back to NONE.
        unit->OnAdLoadFailed(unit->Loading());
        EXPECT_EQ(unit->state, AdState::NONE);
        EXPECT_EQ(unit->retryAttempt, 0) << "no failure delay of its own";
    }
}

TEST_F(AdmobUnits, EventsOfAnotherAdObjectChangeNothing) {
    auto unit = Make(Kind::Rewarded);
    Frame(*unit);
    Frame(*unit);
    int32_t loading = unit->Loading();
    // A handle that was never given out, as if the answer belonged to another load.
    unit->OnAdLoaded(loading + 7);
    EXPECT_EQ(unit->state, AdState::LOAD) << "the answer of another load";
    unit->OnAdLoaded(loading);
    unit->Show();
    unit->OnAdReward(loading + 7);
    // 0 is never a handle, since they count from 1. Neither this impression nor the reward above
    // may pay, although either would with the right handle.
    unit->OnAdImpression(0);
    EXPECT_EQ(Frame(*unit), -1);
    unit->OnAdReward(loading);
    EXPECT_EQ(Frame(*unit), 1);
}

// What the kept ad object's events after a show make of the unit, on the next poll.
TEST_F(AdmobUnits, EventsAfterAShowGiveTheTableResult) {
    using Event = void (AdmobFullScreenUnit::*)(int32_t);
    const Event opened = &AdmobFullScreenUnit::OnAdOpened;
    const Event closed = &AdmobFullScreenUnit::OnAdClosed;
    const Event failed = &AdmobFullScreenUnit::OnAdFailedToShow;
    const Event impression = &AdmobFullScreenUnit::OnAdImpression;
    const Event clicked = &AdmobFullScreenUnit::OnAdClicked;
    const Event reward = &AdmobFullScreenUnit::OnAdReward;
    struct Case {
        Kind kind;
        std::vector<Event> events;
        int32_t result;
        AdState after;
        const char* what;
    };
    // An impression is enough to pay a Rewarded unit, but a RewardedInterstitial needs the reward
    // itself and gives 0 when it closes without one. Interstitials give 1 for a failure too.
    const std::vector<Case> cases = {
        {Kind::Interstitial, {opened}, 1, AdState::NONE, "opened"},
        {Kind::Interstitial, {closed}, 1, AdState::NONE, "closed"},
        {Kind::Interstitial, {failed}, 1, AdState::NONE, "failed to show"},
        {Kind::Interstitial, {opened, impression, clicked, closed}, 1, AdState::NONE, "the whole show"},
        {Kind::Rewarded, {opened, impression, reward, closed}, 1, AdState::NONE, "the network's order"},
        {Kind::Rewarded, {opened, impression}, 1, AdState::NONE, "pays on the impression"},
        {Kind::Rewarded, {opened, reward}, 1, AdState::NONE, "pays on the reward"},
        {Kind::Rewarded, {impression, opened, closed}, 1, AdState::NONE, "an opened after the impression"},
        {Kind::Rewarded, {opened, closed}, -1, AdState::NONE, "closed without either: nothing"},
        {Kind::Rewarded, {opened, clicked, closed}, -1, AdState::NONE, "a click pays nothing"},
        {Kind::Rewarded, {failed}, -1, AdState::NONE, "failed to show: nothing"},
        {Kind::RewardedInterstitial, {opened, reward, closed}, 1, AdState::NONE, "rewarded"},
        {Kind::RewardedInterstitial, {opened, impression, closed}, 0, AdState::NONE, "closed without reward"},
        {Kind::RewardedInterstitial, {opened, closed, closed}, 0, AdState::NONE, "a duplicated close"},
        {Kind::RewardedInterstitial, {failed}, -1, AdState::NONE, "failed to show: nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + ": " + c.what);
        auto unit = Loaded(c.kind);
        // Read from the unit and not written as a number, because the recorder isn't replaced in
        // this loop and its handles keep growing.
        int32_t ad = unit->Ad();
        unit->Show();
        EXPECT_EQ(admob_.calls.back(), "ShowAd #" + std::to_string(ad));
        // All events arrive before a single poll, so the result has to come from the whole
        // sequence: a close after a reward must not take the payment back.
        for (Event e : c.events) {
            ((*unit).*e)(ad);
        }
        EXPECT_EQ(Frame(*unit), c.result);
        EXPECT_EQ(Frame(*unit), -1) << "a result is reported once";
        // Not compared with one fixed state; what matters is that the shown ad can't be offered
        // again.
        EXPECT_NE(unit->state, AdState::DONE) << "a shown ad is gone";
        // -1 stands for no loaded ad, so the groups don't count this unit when they look for the
        // best time.
        EXPECT_EQ(unit->CanLookTime, -1);
    }
}

// A reload that lands while the ad plays takes the kept place; the events of the ad on
// screen still give its result.
TEST_F(AdmobUnits, TheAdOnScreenStillPaysWhenAReloadLandsWhileItPlays) {
    struct Case {
        Kind kind;
        void (AdmobFullScreenUnit::*event)(int32_t);
        int32_t result;
    };
    const Case cases[] = {
        {Kind::Rewarded, &AdmobFullScreenUnit::OnAdReward, 1},
        {Kind::Rewarded, &AdmobFullScreenUnit::OnAdImpression, 1},
        {Kind::RewardedInterstitial, &AdmobFullScreenUnit::OnAdReward, 1},
        {Kind::RewardedInterstitial, &AdmobFullScreenUnit::OnAdClosed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        auto unit = Loaded(c.kind);
        const int32_t shown = unit->Ad();
        unit->Show();
        unit->OnAdOpened(shown);
        // The unit is free again once the ad opened: its reload runs meanwhile.
        int32_t reloading = 0;
        // 2000 frames are about 33 s, longer than the 20 s reload interval, so the loop ends by
        // itself if no reload ever begins.
        for (int i = 0; i < 2000 && reloading == 0; ++i) {
            // Being opened and waiting for the reload must not produce a result by themselves.
            ASSERT_EQ(Frame(*unit), -1);
            if (unit->state == AdState::LOAD) {
                reloading = unit->Loading();
            }
        }
        ASSERT_NE(reloading, 0) << "a reload while the ad plays";
        unit->OnAdLoaded(reloading);
        // The unit now keeps the new ad, yet the event sent next carries the old handle. That is
        // the point of the test: the ad on screen must be remembered apart from the kept one.
        ASSERT_EQ(unit->Ad(), reloading);
        (*unit.*c.event)(shown);
        EXPECT_EQ(Frame(*unit), c.result);
        EXPECT_EQ(Frame(*unit), -1) << "a result is reported once";
    }
}

TEST_F(AdmobUnits, TheInterstitialCountsDownAndExpires) {
    auto unit = Loaded(Kind::Interstitial);
    unit->Show();
    // Without any event the show is ended by the unit's countdown: 62 silent polls, then 1 on the
    // 63rd.
    for (int i = 1; i < 63; ++i) {
        ASSERT_EQ(Frame(*unit), -1) << "poll " << i;
    }
    EXPECT_EQ(Frame(*unit), 1);

    auto old = Loaded(Kind::Interstitial);
    // 960 frames are 16 s, past the interstitial's 15 s reload interval, and still a loaded ad
    // that wasn't shown is kept and not replaced.
    for (int i = 0; i < 16 * 60; ++i) {
        ASSERT_EQ(Frame(*old), -1);
    }
    EXPECT_TRUE(old->IsLoaded()) << "16 s old";
    // Moves only the real clock, to 3001 s after the load, instead of polling some 180000 frames.
    clock_.real = old->CanLookTime + 3001.0;
    // The question itself has an effect: finding the ad too old, IsLoaded also puts the unit back
    // to NONE, and the next poll can then load again.
    EXPECT_FALSE(old->IsLoaded());
    EXPECT_EQ(old->state, AdState::NONE);
    admob_.calls.clear();
    Frame(*old);
    EXPECT_EQ(old->state, AdState::LOAD) << "its reload timer ran out long before";
}

TEST_F(AdmobUnits, TheGroupsTryAdmobAfterMax) {
    services::RewardedGroup rewarded;
    // The Max unit is present but never loads, so both the best time and the show have to fall
    // through to Admob.
    rewarded.max =
        std::make_unique<services::MaxRewarded>(std::vector<std::string>{"0123456789abcdef"}, max_, clock_);
    rewarded.admob = Loaded(Kind::Rewarded);
    EXPECT_EQ(rewarded.BestLoadedTime(), rewarded.admob->CanLookTime);
    EXPECT_TRUE(rewarded.ShowAd());
    EXPECT_EQ(admob_.calls.back(), "ShowAd #1");

    services::RewardedInterstitialGroup inter;
    EXPECT_FALSE(inter.IsReady());
    inter.admob = Make(Kind::RewardedInterstitial);
    EXPECT_FALSE(inter.ShowAd()) << "not loaded";
    Frame(*inter.admob);
    Frame(*inter.admob);
    // next is the last handle the recorder gave out, which is the one this unit's load has just
    // received.
    static_cast<AdmobFullScreenUnit&>(*inter.admob).OnAdLoaded(admob_.next);
    EXPECT_TRUE(inter.IsReady());
    EXPECT_TRUE(inter.ShowAd());
}

// --- banners ---

class AdmobBanners : public AdmobUnits {
protected:
    // Two polls start a banner's load. The clock stands still here, unlike in Frame.
    void PollTwice(services::BannerUnit& unit) {
        unit.Poll();
        unit.Poll();
    }
};

TEST_F(AdmobBanners, ALoadedBannerShowsAtItsPositionWhenItsTurnComes) {
    BottomBannerGroup group;
    group.admob =
        std::make_unique<services::AdmobBanner>(AdmobPosition::Bottom, AdmobSize::AnchoredAdaptive(411), true,
                                                std::vector<std::string>{kId}, admob_, clock_);
    auto& unit = static_cast<services::AdmobBannerUnit&>(*group.admob);
    // The unit's number in the shared order; Max has 1, so the lower number has precedence.
    EXPECT_EQ(unit.BannerOrder(), 2);
    group.Poll();
    group.Poll();
    EXPECT_EQ(admob_.calls, (std::vector<std::string>{"CreateBannerView " + kId + " 411x0 bottom #1",
                                                      "LoadBannerView #1"}));
    admob_.calls.clear();
    // A loaded view is hidden first. Only the group's poll below gives order 2 to Admob and shows
    // the view, then sets its position.
    unit.OnViewLoaded(1);
    EXPECT_FALSE(unit.shown) << "the order still names no network";
    EXPECT_EQ(admob_.calls, std::vector<std::string>{"HideBannerView #1"});
    admob_.calls.clear();
    group.Poll();
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 2);
    EXPECT_EQ(admob_.calls,
              (std::vector<std::string>{"ShowBannerView #1", "SetBannerViewPosition #1 bottom"}));
    EXPECT_EQ(group.Status(),
              "Max Status=NA\nAdmob Status=True_DONE_True\nIronSource Status=NA\n_ShowBannerOrder=2");
    // Besides hiding the view, this clears wanted on the unit.
    group.HideBanner();
    EXPECT_FALSE(unit.wanted);
    EXPECT_EQ(admob_.calls.back(), "HideBannerView #1");
}

TEST_F(AdmobBanners, AMaxBannerLoadingAfterAnAdmobBannerTakesOver) {
    BottomBannerGroup group;
    group.max = std::make_unique<services::MaxBanner>(7, true, std::vector<std::string>{"0123456789abcdef"},
                                                      max_, clock_);
    group.admob =
        std::make_unique<services::AdmobBanner>(AdmobPosition::Bottom, AdmobSize::AnchoredAdaptive(360), true,
                                                std::vector<std::string>{kId}, admob_, clock_);
    group.ironSource =
        std::make_unique<services::IronSourceBanner>(std::vector<std::string>{""}, true, iron_, clock_);
    group.Poll();
    group.Poll();
    static_cast<services::AdmobBannerUnit&>(*group.admob).OnViewLoaded(1);
    group.Poll();
    ASSERT_TRUE(group.admob->shown);
    // Max is ready, but nothing changes on screen until the next poll moves the order from 2 to 1.
    group.max->OnLoaded();
    // Both recorders are emptied so that the checks see just the calls of the takeover.
    iron_.calls.clear();
    admob_.calls.clear();
    group.Poll();
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 1);
    EXPECT_TRUE(group.max->shown);
    EXPECT_FALSE(group.admob->shown);
    EXPECT_EQ(admob_.calls, std::vector<std::string>{"HideBannerView #1"});
    // Every network below the new one is told to hide, IronSource as well, though it wasn't the
    // one showing.
    EXPECT_EQ(iron_.calls, std::vector<std::string>{"HideBanner"});
}

TEST_F(AdmobBanners, AFailedViewTriesTheNextIdThenGivesUpItsPlace) {
    BottomBannerGroup group;
    group.admob =
        std::make_unique<services::AdmobBanner>(AdmobPosition::Bottom, AdmobSize::AnchoredAdaptive(360), true,
                                                std::vector<std::string>{kId, kId2}, admob_, clock_);
    auto& unit = static_cast<services::AdmobBannerUnit&>(*group.admob);
    PollTwice(unit);
    unit.OnViewLoaded(1);
    group.Poll();
    ASSERT_EQ(BottomBannerGroup::ShowBannerOrder, 2);
    // Begins a second load while the order still names Admob; its view gets handle 2.
    unit.state = AdState::NONE;  // a later reload
    unit.BeginLoad(true);
    admob_.calls.clear();
    unit.OnViewLoadFailed(1);
    EXPECT_TRUE(admob_.calls.empty()) << "an old view's failure";
    // View 2 is destroyed and view 3 is created with the second id in the same call. When 3 fails
    // as well, no id is left: it is destroyed, View() becomes 0 and the order drops from 2 to 0
    // without a poll, which frees the place for another network.
    unit.OnViewLoadFailed(unit.View());
    EXPECT_EQ(admob_.calls, (std::vector<std::string>{"DestroyBannerView #2",
                                                      "CreateBannerView " + kId2 + " 360x0 bottom #3",
                                                      "LoadBannerView #3"}));
    admob_.calls.clear();
    unit.OnViewLoadFailed(3);
    EXPECT_EQ(admob_.calls, std::vector<std::string>{"DestroyBannerView #3"});
    EXPECT_EQ(unit.state, AdState::NONE);
    EXPECT_EQ(unit.View(), 0);
    EXPECT_EQ(BottomBannerGroup::ShowBannerOrder, 0);
}

TEST_F(AdmobBanners, TheBigBannerTakesItsRowFromTheGridAtItsNextShow) {
    struct Case {
        int32_t place;
        const char* shown;
    };
    // The places form a grid of three columns, and the row is the place divided by three: 4 / 3 =
    // 1 gives center, 8 / 3 = 2 gives bottom. Places outside 0 to 8, such as 9 and -1, give top.
    const Case cases[] = {{0, "top"},    {1, "top"},    {2, "top"},    {3, "center"},
                          {4, "center"}, {5, "center"}, {6, "bottom"}, {7, "bottom"},
                          {8, "bottom"}, {9, "top"},    {-1, "top"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        admob_ = FakeAdmob{};
        // The order is static and outlives each group, so without this reset a case would start
        // with the order left by the one before.
        engine::ResetRegistry::ResetAllForTests();
        BigBannerGroup group;
        group.admob =
            std::make_unique<services::AdmobBigBanner>(AdmobPosition::Top, AdmobSize::MediumRectangle(), true,
                                                       std::vector<std::string>{kId}, admob_, clock_);
        group.Poll();
        group.Poll();
        static_cast<services::AdmobBannerUnit&>(*group.admob).OnViewLoaded(1);
        // The place is only remembered; the view moves when the poll below shows it.
        group.SetPosition(c.place);
        EXPECT_EQ(admob_.calls.back(), "HideBannerView #1") << "nothing moves before the next show";
        group.Poll();
        EXPECT_EQ(BigBannerGroup::ShowBannerOrder, 2);
        EXPECT_EQ(admob_.calls.back(), std::string("SetBannerViewPosition #1 ") + c.shown);
        // The view is created with the position given to the constructor, whatever place is set
        // later.
        EXPECT_EQ(admob_.calls.front(), "CreateBannerView " + kId + " 300x250 top #1");
    }
}

}  // namespace
