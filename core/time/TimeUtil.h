#pragma once

#include <cstdint>

namespace core {

// Wall-clock time as the game counts it: seconds since 1970-01-01 00:00:00 of the
// device's local date and time, read as a plain date-time (the UTC offset and
// daylight saving are in it), with the fraction.
class TimeUtil {
public:
    static double NowSeconds();

    struct LocalDate {
        int32_t year = 1970;
        int32_t month = 1;      // 1..12
        int32_t day = 1;        // 1..31
        int32_t dayOfYear = 1;  // 1..366
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
        int32_t weekday = 4;  // 0 Sunday .. 6 Saturday
    };
    // The calendar date of a NowSeconds value.
    static LocalDate DateOf(double localSeconds);
    // Whole days since 1970-01-01 (earlier times give negative days).
    static int64_t DayNumber(double localSeconds);
};

}  // namespace core
