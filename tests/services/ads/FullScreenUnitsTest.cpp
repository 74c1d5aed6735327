/*
 * Tests the poll-driven life of the full-screen ad units over fake networks and a clock moved by
 * hand. Make builds a unit, Loaded takes one through its load, and Frame moves the clock and
 * polls. The tests play the network by calling the On... methods between polls, then check what
 * Poll returns: 1 for a result, -1 for nothing to report. State, timer and stamp fields are read,
 * and in places set, directly to reach an edge without waiting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdFakes.h"
#include "services/ads/FullScreenUnits.h"

namespace {

using services::AdState;
using services::FullScreenUnit;

using services::testing::FakeIronSource;
using services::testing::FakeMax;
using services::testing::ScriptedClock;

enum class Kind { MaxInterstitial, MaxRewarded, IronSourceInterstitial, IronSourceRewarded };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::MaxInterstitial:
            return "MaxInterstitial";
        case Kind::MaxRewarded:
            return "MaxRewarded";
        case Kind::IronSourceInterstitial:
            return "IronSourceInterstitial";
        case Kind::IronSourceRewarded:
            return "IronSourceRewarded";
    }
    return "?";
}

class FullScreenUnits : public ::testing::Test {
protected:
    // The unit comes back as its base type, so the tests can treat the kinds alike. Callers
    // dereference the result unchecked, so a new Kind needs its own case before the nullptr at the
    // end.
    std::unique_ptr<FullScreenUnit> Make(Kind kind) {
        switch (kind) {
            case Kind::MaxInterstitial:
                return std::make_unique<services::MaxInterstitial>(std::vector<std::string>{"aaaa"}, max_,
                                                                   clock_);
            case Kind::MaxRewarded:
                return std::make_unique<services::MaxRewarded>(std::vector<std::string>{"bbbb"}, max_,
                                                               clock_);
            case Kind::IronSourceInterstitial:
                return std::make_unique<services::IronSourceInterstitial>(std::vector<std::string>{}, iron_,
                                                                          clock_);
            case Kind::IronSourceRewarded:
                return std::make_unique<services::IronSourceRewarded>(std::vector<std::string>{}, iron_,
                                                                      clock_);
        }
        return nullptr;
    }
    // The clock moves before the poll, real and game time by the same delta, so the unit sees the
    // new time in the poll whose result is returned.
    int32_t Frame(FullScreenUnit& unit) {
        clock_.real += clock_.delta;
        clock_.game += clock_.delta;
        return unit.Poll();
    }
    // A unit that has loaded an ad.
    std::unique_ptr<FullScreenUnit> Loaded(Kind kind) {
        auto unit = Make(kind);
        // Two polls are needed, because a new unit is still at NONE after the first and asks for
        // its load on the second.
        Frame(*unit);
        Frame(*unit);
        EXPECT_EQ(unit->state, AdState::LOAD) << KindName(kind);
        unit->OnLoaded();
        EXPECT_EQ(unit->state, AdState::DONE) << KindName(kind);
        return unit;
    }

    ScriptedClock clock_;
    FakeMax max_;
    FakeIronSource iron_;
};

TEST_F(FullScreenUnits, ANewUnitLoadsOnItsSecondPollAndReloadsAfterItsInterval) {
    struct Case {
        Kind kind;
        float interval;
    };
    for (Case c : {Case{Kind::MaxInterstitial, 15.0f}, Case{Kind::MaxRewarded, 20.0f},
                   Case{Kind::IronSourceInterstitial, 15.0f}, Case{Kind::IronSourceRewarded, 20.0f}}) {
        SCOPED_TRACE(KindName(c.kind));
        auto unit = Make(c.kind);
        EXPECT_EQ(unit->ReloadInterval(), c.interval);
        EXPECT_EQ(Frame(*unit), -1);
        EXPECT_EQ(unit->state, AdState::NONE);
        EXPECT_EQ(Frame(*unit), -1);
        EXPECT_EQ(unit->state, AdState::LOAD);
        EXPECT_TRUE(unit->wanted);
        // Every id fails: back to NONE, and the next load waits for the timer.
        unit->OnLoadFailed();
        EXPECT_EQ(unit->state, AdState::NONE);
        float timer = unit->reloadTimer;
        int frames = 0;
        while (unit->state == AdState::NONE && frames < 10000) {
            Frame(*unit);
            ++frames;
        }
        // The Max units wait their failure delay instead of the interval.
        float expected = (c.kind == Kind::MaxInterstitial || c.kind == Kind::MaxRewarded) ? 2.0f : timer;
        // Frames times delta is the clock time waited. A load can start only on a whole poll, so
        // three frames of slack are allowed. A Max unit has to start again after about 2 s, not
        // after its 15 or 20.
        EXPECT_NEAR(frames * clock_.delta, expected, 3.0f * clock_.delta);
    }
}

TEST_F(FullScreenUnits, TheLoadCallsReachTheNetworkWithTheUnitId) {
    Loaded(Kind::MaxInterstitial);
    Loaded(Kind::MaxRewarded);
    Loaded(Kind::IronSourceInterstitial);
    Loaded(Kind::IronSourceRewarded);
    // Whole lists are compared, so a second load for one unit or a call in another order would
    // fail too.
    EXPECT_EQ(max_.calls, (std::vector<std::string>{"LoadInterstitial aaaa", "LoadRewardedAd bbbb"}));
    // The rewarded videos of this network load by themselves.
    EXPECT_EQ(iron_.calls, (std::vector<std::string>{"LoadInterstitial"}));
}

// What the network's events after a show make of the unit, reported on the next poll.
TEST_F(FullScreenUnits, EventsAfterAShowGiveTheTableResult) {
    using Event = void (FullScreenUnit::*)();
    struct Case {
        Kind kind;
        std::vector<Event> events;
        int32_t result;
        const char* what;
    };
    const Event displayed = &FullScreenUnit::OnDisplayed;
    const Event hidden = &FullScreenUnit::OnHidden;
    const Event failed = &FullScreenUnit::OnDisplayFailed;
    const Event reward = &FullScreenUnit::OnReward;
    // The result is what the first poll after the events must return. An interstitial gives 1 even
    // if it failed to show, while a rewarded unit gives 1 only if OnReward was among the events.
    // The order of reward and close makes no difference: displayed, hidden, reward still gives 1.
    const std::vector<Case> cases = {
        {Kind::MaxInterstitial, {displayed}, 1, "interstitial displayed"},
        {Kind::MaxInterstitial, {hidden}, 1, "interstitial hidden"},
        {Kind::MaxInterstitial, {failed}, 1, "interstitial failed to show"},
        {Kind::IronSourceInterstitial, {displayed, hidden}, 1, "interstitial opened and closed"},
        {Kind::IronSourceInterstitial, {failed}, 1, "interstitial failed to show"},
        {Kind::MaxRewarded, {displayed, reward}, 1, "rewarded"},
        {Kind::MaxRewarded, {displayed, hidden}, -1, "closed without reward: nothing"},
        {Kind::MaxRewarded, {failed}, -1, "failed to show: nothing"},
        {Kind::MaxRewarded, {displayed, reward, hidden}, 1, "reward then hidden before one poll"},
        {Kind::MaxRewarded, {displayed, hidden, reward}, 1, "reward after hidden"},
        {Kind::IronSourceRewarded, {displayed, reward, hidden}, 1, "rewarded and closed"},
        {Kind::IronSourceRewarded, {displayed, hidden}, -1, "closed without reward"},
        {Kind::IronSourceRewarded, {failed}, -1, "failed to show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + ": " + c.what);
        auto unit = Loaded(c.kind);
        unit->Show();
        // No poll runs between the events, so the unit must hold their joint outcome until the
        // next Frame.
        for (Event e : c.events) {
            ((*unit).*e)();
        }
        EXPECT_EQ(Frame(*unit), c.result);
        EXPECT_EQ(Frame(*unit), -1) << "a result is reported once";
        EXPECT_NE(unit->state, AdState::DONE) << "a shown ad is gone";
    }
}

// Show starts a countdown in OpenTouchTime and clears the load stamp in CanLookTime. With no event
// at all, polls 1 to 62 return -1, and poll 63 returns 1 and sets the countdown back to -1, so a
// silent network can't hold up the result for good.
TEST_F(FullScreenUnits, AnInterstitialTheNetworkNeverReportsEndsOnThe63rdPoll) {
    for (Kind kind : {Kind::MaxInterstitial, Kind::IronSourceInterstitial}) {
        SCOPED_TRACE(KindName(kind));
        auto unit = Loaded(kind);
        unit->Show();
        EXPECT_EQ(unit->OpenTouchTime, 2000);
        EXPECT_EQ(unit->CanLookTime, -1);
        for (int i = 1; i < 63; ++i) {
            ASSERT_EQ(Frame(*unit), -1) << "poll " << i;
        }
        EXPECT_EQ(Frame(*unit), 1);
        EXPECT_EQ(unit->state, AdState::NONE);
        EXPECT_EQ(unit->OpenTouchTime, -1);
        EXPECT_EQ(Frame(*unit), -1);
    }
}

TEST_F(FullScreenUnits, AnOpenedEventStopsTheCountdown) {
    auto unit = Loaded(Kind::MaxInterstitial);
    unit->Show();
    Frame(*unit);
    unit->OnDisplayed();
    EXPECT_EQ(unit->OpenTouchTime, -1);
    EXPECT_EQ(Frame(*unit), 1);
    // A hundred polls go well past the 63 the countdown would take, so one left running would show
    // up as a second 1.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Frame(*unit), -1);
    }
}

TEST_F(FullScreenUnits, ALoadedAdOlderThan3000SecondsIsDroppedAndReloaded) {
    struct Case {
        Kind kind;
        double age;
        bool kept;
    };
    for (Case c : {Case{Kind::MaxInterstitial, 3000.0, true}, Case{Kind::MaxInterstitial, 3001.0, false},
                   Case{Kind::MaxRewarded, 3000.0, true}, Case{Kind::MaxRewarded, 3001.0, false}}) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " aged " + std::to_string(c.age));
        auto unit = Loaded(c.kind);
        int32_t stamp = unit->CanLookTime;
        EXPECT_EQ(stamp, static_cast<int32_t>(clock_.real));
        // The age counts from the whole-second stamp, not from the clock, so no fraction creeps
        // in: with the clock at 12.9 the stamp is 12, and setting the clock to 3012 makes the age
        // exactly 3000, which is still kept.
        clock_.real = stamp + c.age;
        // IsLoaded must already go by the age here, before the next poll has run. The cast holds
        // because Make built exactly this type for the kind.
        if (c.kind == Kind::MaxInterstitial) {
            EXPECT_EQ(static_cast<services::MaxInterstitial&>(*unit).IsLoaded(), c.kept);
        }
        // The reload timer ran out long before.
        unit->reloadTimer = -1.0f;
        max_.calls.clear();
        // Poll is called without Frame, which would move the clock past the exact age under test.
        unit->Poll();
        EXPECT_EQ(unit->state, c.kept ? AdState::DONE : AdState::LOAD);
        EXPECT_EQ(max_.calls.size(), c.kept ? 0u : 1u);
    }
}

// The failure delay doubles up to 64 s; only the interstitial starts again after a success.
TEST_F(FullScreenUnits, TheMaxFailureDelay) {
    struct Case {
        Kind kind;
        std::vector<bool> loads;  // true: loaded, false: failed
        std::vector<float> delays;
    };
    // There is one delay for each load, and the 0 beside a success is never compared. After
    // failures of 2 and 4 and one success, the interstitial's next failure waits 2 again, while
    // the rewarded unit goes on to 8. The last row shows the same higher up: 32, a success, then
    // 64.
    const std::vector<Case> cases = {
        {Kind::MaxInterstitial,
         {false, false, false, false, false, false, false, false},
         {2, 4, 8, 16, 32, 64, 64, 64}},
        {Kind::MaxInterstitial, {false, false, true, false}, {2, 4, 0, 2}},
        {Kind::MaxRewarded, {false, false, true, false}, {2, 4, 0, 8}},
        {Kind::MaxRewarded, {false, false, false, false, false, true, false}, {2, 4, 8, 16, 32, 0, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        auto unit = Make(c.kind);
        for (size_t i = 0; i < c.loads.size(); ++i) {
            // An expired timer and the NONE state make the next poll start a load at once. Without
            // the state reset, a unit that has just loaded would stay at DONE.
            unit->reloadTimer = -1.0f;
            unit->state = AdState::NONE;
            unit->Poll();
            ASSERT_EQ(unit->state, AdState::LOAD);
            if (c.loads[i]) {
                unit->OnLoaded();
                continue;
            }
            unit->OnLoadFailed();
            EXPECT_EQ(unit->reloadTimer, c.delays[i]) << "failure " << i;
            EXPECT_EQ(unit->state, AdState::NONE);
        }
    }
}

// The Max stamps are checked against real time above; this one is game time. A failed load takes
// the state back to NONE but leaves the stamp as it was.
TEST_F(FullScreenUnits, TheIronSourceRewardedStampIsGameTimeAndSurvivesUnavailable) {
    auto unit = Loaded(Kind::IronSourceRewarded);
    EXPECT_EQ(unit->CanLookTime, static_cast<int32_t>(clock_.game));
    unit->OnLoadFailed();
    EXPECT_EQ(unit->state, AdState::NONE);
    EXPECT_EQ(unit->CanLookTime, static_cast<int32_t>(clock_.game));
}

}  // namespace

// A load that lands (or fails) between an earned result and the poll that reports
// it: the result is kept, and an ad that loaded meanwhile is ready after the poll.
TEST_F(FullScreenUnits, ALoadBeforeThePollKeepsTheEarnedResult) {
    struct Case {
        Kind kind;
        void (FullScreenUnit::*earn)();
        void (FullScreenUnit::*load)();
        bool readyAfter;
    };
    // The result is earned first, then the load answers, then one poll runs. That poll must return
    // the earned 1 and, where readyAfter is true, leave the DONE of the new load in place instead
    // of clearing it along with the used ad.
    const std::vector<Case> cases = {
        {Kind::MaxRewarded, &FullScreenUnit::OnReward, &FullScreenUnit::OnLoaded, true},
        {Kind::MaxRewarded, &FullScreenUnit::OnReward, &FullScreenUnit::OnLoadFailed, false},
        {Kind::IronSourceRewarded, &FullScreenUnit::OnReward, &FullScreenUnit::OnLoaded, true},
        {Kind::IronSourceRewarded, &FullScreenUnit::OnReward, &FullScreenUnit::OnLoadFailed, false},
        {Kind::MaxInterstitial, &FullScreenUnit::OnHidden, &FullScreenUnit::OnLoaded, true},
        {Kind::MaxInterstitial, &FullScreenUnit::OnHidden, &FullScreenUnit::OnLoadFailed, false},
        {Kind::IronSourceInterstitial, &FullScreenUnit::OnHidden, &FullScreenUnit::OnLoaded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + (c.readyAfter ? ": loaded" : ": load failed"));
        auto unit = Loaded(c.kind);
        unit->Show();
        ((*unit).*c.earn)();
        ((*unit).*c.load)();
        EXPECT_EQ(Frame(*unit), 1);
        EXPECT_EQ(unit->state == AdState::DONE, c.readyAfter);
    }
}

TEST_F(FullScreenUnits, AnAbandonedShowGivesUpItsAdAndItsCountdown) {
    for (Kind kind : {Kind::MaxInterstitial, Kind::MaxRewarded}) {
        SCOPED_TRACE(KindName(kind));
        auto unit = Loaded(kind);
        unit->Show();
        unit->Abandon();
        EXPECT_EQ(unit->state, AdState::NONE);
        EXPECT_EQ(unit->CanLookTime, -1);
        // Eighty polls outlast the 63 of an interstitial's countdown, so one still alive after
        // Abandon would return 1 here.
        for (int i = 0; i < 80; ++i) {
            ASSERT_EQ(Frame(*unit), -1) << "poll " << i;
        }
    }
}
