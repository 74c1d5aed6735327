#pragma once

#include <cstdint>

namespace features {

// A day of the local wall clock, as the reward windows stamp their claims: the day of
// the year (1..366) that the saved keys have always held, and the whole days since
// 1970-01-01, which tell yesterday from a year ago and a clock set back from a new day.
struct LocalDay {
    int32_t dayOfYear = 1;
    int32_t dayNumber = 0;
    // The year the day belongs to.
    int32_t year = 1970;

    static LocalDay Now();
    static LocalDay Of(double localSeconds);
    // The day number of the last day before today with the given day of the year
    // (today itself when it has it): where a stamp of only a day of the year points.
    static int32_t LatestWithDayOfYear(const LocalDay& today, int32_t dayOfYear);
};

}  // namespace features
