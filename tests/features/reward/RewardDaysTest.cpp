/*
 * Checks which day of the seven-day sign-in is offered, how a bare day of the year is turned back
 * into a full day, and how both reward windows judge saves that are absent, broken or older. Dates
 * are built by At as wall-clock seconds and turned into LocalDay values, so nothing depends on the
 * real date. The first tests pass plain values to static functions. The later ones write keys into
 * a memory store and reload the cache before reading, since values already cached would hide the
 * change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "features/reward/DayRewardWnd.h"
#include "features/reward/LocalDay.h"
#include "features/reward/SignWnd.h"

namespace {

using features::DayRewardWnd;
using features::LocalDay;
using features::SignWnd;

// Local midnight of a date plus an hour, as the wall clock counts it.
double At(int year, int month, int day, int hour = 12) {
    // Days from 1970-01-01 to the date (proleptic Gregorian).
    const int y = month <= 2 ? year - 1 : year;
    // Years are counted from March, so that the leap day comes last, and grouped into eras of 400
    // years with 146097 days each. For a negative year the subtraction makes the division round
    // down instead of towards zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // March counts as month 0 and February as month 11. The fraction adds up the month lengths: 1
    // March gives 0, and 31 December gives 275 + 30 = 305.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count for 1970-01-01, so that date gives 0: era 4 makes 584388 days, and day
    // 135080 within the era brings the sum to 719468.
    const double days = era * 146097.0 + doe - 719468.0;
    return days * 86400.0 + hour * 3600.0;
}

TEST(SignDay, TheOfferedDayFollowsTheLastClaim) {
    // The claims below are set relative to this day; its own value has no meaning.
    const int32_t d = 20000;
    struct Case {
        const char* what;
        std::optional<SignWnd::LastClaim> last;
        int32_t today;
        int32_t index;
        bool claimed;
    };
    // Indexes start at 0, so day 1 is index 0. A claim yesterday offers the next index, with 6
    // going back to 0, and a longer gap starts at 0. A claim dated today or later keeps its index
    // and counts as claimed, so setting the clock back brings no second gift.
    const Case cases[] = {
        {"never claimed", std::nullopt, d, 0, false},
        {"claimed yesterday (day 1)", SignWnd::LastClaim{0, d - 1}, d, 1, false},
        {"claimed yesterday (day 3)", SignWnd::LastClaim{2, d - 1}, d, 3, false},
        {"a missed day", SignWnd::LastClaim{2, d - 2}, d, 0, false},
        {"a missed month", SignWnd::LastClaim{4, d - 31}, d, 0, false},
        {"claimed today already", SignWnd::LastClaim{3, d}, d, 3, true},
        {"the clock set back a day", SignWnd::LastClaim{3, d + 1}, d, 3, true},
        {"the clock set back a year", SignWnd::LastClaim{5, d + 365}, d, 5, true},
        {"day 7 yesterday: a new week", SignWnd::LastClaim{6, d - 1}, d, 0, false},
        {"day 6 yesterday: day 7", SignWnd::LastClaim{5, d - 1}, d, 6, false},
    };
    for (const Case& c : cases) {
        const SignWnd::Offer offer = SignWnd::ChooseDay(c.last, c.today);
        EXPECT_EQ(offer.index, c.index) << c.what;
        EXPECT_EQ(offer.claimed, c.claimed) << c.what;
    }
}

TEST(SignDay, ADayOfTheYearAloneIsTakenAsTheLatestSuchDayUpToToday) {
    struct Case {
        const char* what;
        double today;
        int32_t dayOfYear;
        double expected;
    };
    // A day of the year later than today's must belong to an earlier year, and that year's length
    // matters. Seen from 1 January 2025, 366 is 31 December 2024 and 365 is the day before; day
    // 300 of 2024 is 26 October, a day earlier than in a common year.
    const Case cases[] = {
        {"today", At(2025, 3, 10), LocalDay::Of(At(2025, 3, 10)).dayOfYear, At(2025, 3, 10)},
        {"yesterday across a month end", At(2025, 3, 1), LocalDay::Of(At(2025, 2, 28)).dayOfYear,
         At(2025, 2, 28)},
        {"yesterday across a year end", At(2025, 1, 1), 365, At(2024, 12, 30)},
        {"the last day of a leap year", At(2025, 1, 1), 366, At(2024, 12, 31)},
        {"the last day of a common year", At(2024, 1, 1), 365, At(2023, 12, 31)},
        {"later in the year: last year's", At(2025, 2, 1), 300, At(2024, 10, 26)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalDay::LatestWithDayOfYear(LocalDay::Of(c.today), c.dayOfYear),
                  LocalDay::Of(c.expected).dayNumber)
            << c.what;
    }
}

// The saved keys as the window reads them.
class RewardSave : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
    }
    void TearDown() override {
        // The store is a member of the fixture, so the cache has to let go of it before it is
        // destroyed.
        core::PlayerPrefsMgr::SetStore(nullptr);
        engine::ResetRegistry::ResetAllForTests();
    }
    // The cache forgets what it read: the next reads see the store as set now.
    void Reload() {
        core::PlayerPrefsMgr::ResetForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
    }
    engine::MemoryPrefStore store_;
};

TEST_F(RewardSave, BrokenOrAbsentKeysStartTheWeekAgain) {
    const LocalDay today = LocalDay::Of(At(2025, 6, 15));
    EXPECT_FALSE(SignWnd::SavedClaim(today).has_value());

    // A save from before the full day was kept: only the day of the year.
    store_.SetInt(SignWnd::kDayKey, today.dayOfYear - 1);
    // Only the day of the year is saved beside this index, so the year is worked out from today:
    // day 165, seen from 15 June 2025, is 14 June.
    store_.SetInt(SignWnd::kIndexKey, 4);
    Reload();
    std::optional<SignWnd::LastClaim> last = SignWnd::SavedClaim(today);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->index, 4);
    EXPECT_EQ(last->dayNumber, today.dayNumber - 1);

    // Valid indexes run from 0 to 6, and -1 and 7 lie just outside. The saved day is still good
    // here, so the index alone makes the claim unusable.
    for (int32_t badIndex : {-1, 7, 1000}) {
        store_.SetInt(SignWnd::kIndexKey, badIndex);
        Reload();
        EXPECT_FALSE(SignWnd::SavedClaim(today).has_value()) << badIndex;
    }
    // Now the index is valid and the day is not: 0 and 367 lie just outside the days a year can
    // have. No full day is stored yet, as it would be used instead.
    for (int32_t badDay : {0, 367, -5}) {
        store_.SetInt(SignWnd::kIndexKey, 2);
        store_.SetInt(SignWnd::kDayKey, badDay);
        Reload();
        EXPECT_FALSE(SignWnd::SavedClaim(today).has_value()) << badDay;
    }
    // The full day wins over the day of the year.
    store_.SetInt(SignWnd::kDayKey, 1);
    // By the day of the year alone the claim would fall on 1 January; the full day puts it on 14
    // June.
    store_.SetInt(SignWnd::kDayNumberKey, today.dayNumber - 1);
    Reload();
    last = SignWnd::SavedClaim(today);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->dayNumber, today.dayNumber - 1);
}

TEST_F(RewardSave, TheDailyGiftIsTakenOnTheDayOfItsClaimAndOnEveryEarlierDay) {
    const LocalDay today = LocalDay::Of(At(2025, 1, 1));
    const LocalDay yearAgo = LocalDay::Of(At(2024, 1, 1));
    struct Case {
        const char* what;
        int32_t dayOfYear;  // 0: absent
        std::optional<int32_t> dayNumber;
        bool claimed;
    };
    // With a full day saved, that alone decides: today or later is claimed, earlier is not, even
    // on the same day of the year. Without it, only an equal day of the year counts as claimed.
    const Case cases[] = {
        {"never claimed", 0, std::nullopt, false},
        {"claimed today", today.dayOfYear, today.dayNumber, true},
        {"claimed yesterday, over the year end", 366, today.dayNumber - 1, false},
        {"the clock set back a day since the claim", today.dayOfYear + 1, today.dayNumber + 1, true},
        {"the clock set back a month", 32, today.dayNumber + 31, true},
        {"a year ago on the same day of the year", yearAgo.dayOfYear, yearAgo.dayNumber, false},
        {"an older save, the same day of the year", today.dayOfYear, std::nullopt, true},
        {"an older save, another day of the year", 200, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Both keys are deleted first, so that a case without one does not find the value left by
        // the case before.
        for (const char* key : {DayRewardWnd::kDayKey, DayRewardWnd::kDayNumberKey}) {
            store_.DeleteKey(key);
        }
        if (c.dayOfYear != 0) {
            store_.SetInt(DayRewardWnd::kDayKey, c.dayOfYear);
        }
        if (c.dayNumber) {
            store_.SetInt(DayRewardWnd::kDayNumberKey, *c.dayNumber);
        }
        Reload();
        EXPECT_EQ(DayRewardWnd::ClaimedOn(today), c.claimed) << c.what;
    }
}

}  // namespace
