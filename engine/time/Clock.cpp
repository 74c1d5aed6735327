/*
 * Reads steady time as seconds since the clock object was made, and local wall time by counting
 * the local calendar date back into seconds.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Days from 1970-01-01 to y-m-d of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // era 4, year 369 of the era, day 306: 584388 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

MonotonicClock::MonotonicClock() : startNs_(SteadyNs()) {}

double MonotonicClock::Now() const {
    return static_cast<double>(SteadyNs() - startNs_) * 1e-9;
}

double MonotonicClock::LocalWallSeconds() const {
    auto now = std::chrono::system_clock::now();
    // Floor, not truncation, keeps the fraction from 0 up to 1 even before 1970.
    auto whole = std::chrono::floor<std::chrono::seconds>(now);
    double fraction = std::chrono::duration<double>(now - whole).count();
    std::time_t t = std::chrono::system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t days = DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                 static_cast<unsigned>(local.tm_mday));
    int64_t seconds = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(seconds) + fraction;
}

}  // namespace engine
