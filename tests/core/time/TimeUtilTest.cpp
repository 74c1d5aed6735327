/*
 * Checks that game time is local wall-clock time in seconds since 1970 and that it splits into
 * calendar fields. A manual clock gives exact values for the reading, DateOf and DayNumber work on
 * plain numbers, and the real clock is compared with UTC under a temporary time zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/time/TimeUtil.h"
#include "engine/app/ResetRegistry.h"
#include "engine/time/Time.h"

namespace {

using core::TimeUtil;

TEST(TimeUtilClock, NowSecondsIsTheEnginesLocalWallClock) {
    engine::ManualClock clock(1709294400.5);  // 2024-03-01 12:00:00.5 local
    engine::Time::SetClock(&clock);
    EXPECT_DOUBLE_EQ(TimeUtil::NowSeconds(), 1709294400.5);
    clock.Advance(90.25);
    EXPECT_DOUBLE_EQ(TimeUtil::NowSeconds(), 1709294490.75);
    // Run while the clock on this stack frame still exists, as the engine was given its address.
    engine::ResetRegistry::ResetAllForTests();
}

TEST(TimeUtilClock, DatesCountTheDayOfYearFromOne) {
    struct Case {
        double seconds;
        int32_t year, month, day, dayOfYear, hour, minute, weekday;
    };
    // Weekdays put Thursday at 4, the day 1970 began. One second before that is still a valid
    // date, the last of 1969.
    const Case cases[] = {
        {0.0, 1970, 1, 1, 1, 0, 0, 4},
        {86399.9, 1970, 1, 1, 1, 23, 59, 4},
        {1709294400.0, 2024, 3, 1, 61, 12, 0, 5},  // leap year: 31 + 29 + 1
        {1735646399.0, 2024, 12, 31, 366, 11, 59, 2},
        {1677672000.0, 2023, 3, 1, 60, 12, 0, 3},
        {-1.0, 1969, 12, 31, 365, 23, 59, 3},
    };
    for (const Case& c : cases) {
        TimeUtil::LocalDate d = TimeUtil::DateOf(c.seconds);
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.dayOfYear, c.dayOfYear);
        EXPECT_EQ(d.hour, c.hour);
        EXPECT_EQ(d.minute, c.minute);
        EXPECT_EQ(d.weekday, c.weekday);
    }
    // Rounds down, not toward zero: -1 s lies in day -1, whereas truncation would put it in day 0.
    EXPECT_EQ(TimeUtil::DayNumber(-1.0), -1);
    EXPECT_EQ(TimeUtil::DayNumber(86400.0), 1);
}

// The real clock reads the local time zone: in a zone eight hours east of UTC the
// game's seconds run eight hours ahead of UTC's.
TEST(TimeUtilClock, TheRealClockIncludesTheUtcOffset) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. The pointer itself is later
    // only compared with null, to tell an unset variable from an empty one.
    std::string saved = old != nullptr ? old : "";
    // POSIX reverses the sign: -8 means eight hours east of UTC. tzset must follow for the C
    // library to take up the change.
    setenv("TZ", "XYZ-8", 1);
    tzset();
    engine::MonotonicClock clock;
    double local = clock.LocalWallSeconds();
    double utc = static_cast<double>(std::time(nullptr));
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // Checked after the zone is restored; the two seconds allow for the clocks being read one
    // after the other.
    EXPECT_NEAR(local - utc, 8 * 3600.0, 2.0);
}

}  // namespace
