#include "features/reward/LocalDay.h"

#include "core/time/TimeUtil.h"

namespace features {
namespace {

bool IsLeap(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

LocalDay LocalDay::Now() {
    return Of(core::TimeUtil::NowSeconds());
}

LocalDay LocalDay::Of(double localSeconds) {
    const core::TimeUtil::LocalDate date = core::TimeUtil::DateOf(localSeconds);
    LocalDay day;
    day.dayOfYear = date.dayOfYear;
    day.dayNumber = static_cast<int32_t>(core::TimeUtil::DayNumber(localSeconds));
    day.year = date.year;
    return day;
}

int32_t LocalDay::LatestWithDayOfYear(const LocalDay& today, int32_t dayOfYear) {
    if (dayOfYear <= today.dayOfYear) {
        return today.dayNumber - (today.dayOfYear - dayOfYear);
    }
    // Last year's: the days left of last year after that day, plus this year's days so far.
    const int32_t lastYearDays = IsLeap(today.year - 1) ? 366 : 365;
    return today.dayNumber - today.dayOfYear - (lastYearDays - dayOfYear);
}

}  // namespace features
