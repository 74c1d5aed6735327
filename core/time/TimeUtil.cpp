/*
 * Turns local wall-clock seconds into day numbers and calendar dates by integer arithmetic, with
 * day 0 on 1 January 1970. DateOf builds on DayNumber, so both change day at the same local
 * midnight.
 */
#include "core/time/TimeUtil.h"

#include <cmath>

#include "engine/time/Time.h"

namespace core {
namespace {

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

double TimeUtil::NowSeconds() {
    return engine::Time::LocalWallSeconds();
}

int64_t TimeUtil::DayNumber(double localSeconds) {
    // Rounding down keeps times before day 0 in their own day: -1 second gives day -1, where a
    // plain cast would give 0.
    return static_cast<int64_t>(std::floor(localSeconds / 86400.0));
}

TimeUtil::LocalDate TimeUtil::DateOf(double localSeconds) {
    int64_t days = DayNumber(localSeconds);
    int64_t secs = static_cast<int64_t>(std::floor(localSeconds)) - days * 86400;
    // Civil date from the day count (proleptic Gregorian calendar).
    int64_t z = days + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down to its
    // 400-year era of 146097 days.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    // Years are counted from 1 March here, which puts the leap day at the end of the year.
    int64_t doyMarch = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doyMarch + 2) / 153;
    int64_t d = doyMarch - (153 * mp + 2) / 5 + 1;
    // mp 0 is March and 10 is January, so January and February belong to the next calendar year,
    // added below.
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;

    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    LocalDate out;
    out.year = static_cast<int32_t>(y);
    out.month = static_cast<int32_t>(m);
    out.day = static_cast<int32_t>(d);
    // Counts from 1: 1 March is 59 + 1 = 60, or 61 in a leap year.
    out.dayOfYear = kBefore[m - 1] + static_cast<int32_t>(d) + (m > 2 && IsLeap(y) ? 1 : 0);
    out.hour = static_cast<int32_t>(secs / 3600);
    out.minute = static_cast<int32_t>(secs / 60 % 60);
    out.second = static_cast<int32_t>(secs % 60);
    // Day 0 was a Thursday, 4 when Sunday is 0. The remainder can be negative: day -5 gives -1,
    // corrected to 6, Saturday.
    int64_t wd = (days + 4) % 7;
    out.weekday = static_cast<int32_t>(wd < 0 ? wd + 7 : wd);
    return out;
}

}  // namespace core
