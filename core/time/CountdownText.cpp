#include "core/time/CountdownText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace core {
std::string CountdownText::Format(int64_t remaining, bool withHours) {
    if (remaining <= 0) {
        return withHours ? "00:00:00" : "00:00";
    }
    // A leading zero exactly for the one-digit values: hours under ten (remaining
    // up to 35999999), minutes and seconds of 9 or less.
    char buf[48];
    if (withHours) {
        long long hours = remaining / 3600000;
        long long minutes = remaining / 60000 % 60;
        long long seconds = remaining / 1000 % 60;
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
        return buf;
    }
    // Without hours the minutes are the total minutes, not reduced to an hour.
    long long minutes = remaining / 60000;
    long long seconds = remaining / 1000 % 60;
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    return buf;
}

int64_t CountdownText::Step(int64_t remainingMs, float elapsedMs, std::string& text) {
    wrote_ = false;
    if (!withHours) {
        withHours = remainingMs > 3600000;
    }
    int64_t remaining = Remaining(remainingMs, elapsedMs);
    if (Distance(lastShown, remaining) >= 1000) {
        lastShown = remaining;
        text = Format(remaining, withHours);
        wrote_ = true;
    }
    return remaining < 0 ? 0 : remaining;
}

int64_t CountdownText::Remaining(int64_t remainingMs, float elapsedMs) {
    if (std::isnan(elapsedMs)) {
        return 0;
    }
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // 2^63 is exact in float; every float below it in size converts to int64_t.
    constexpr float kLimit = 9223372036854775808.0f;
    const float whole = std::trunc(elapsedMs);
    const int64_t wholeMs = whole >= kLimit ? kMax : whole <= -kLimit ? kMin : static_cast<int64_t>(whole);
    // What is left of the elapsed time after its whole milliseconds, in (-1, 1);
    // nothing for a float that large, which holds no fraction.
    const float fraction = std::isinf(elapsedMs) ? 0.0f : elapsedMs - whole;
    int64_t left = 0;
    if (__builtin_sub_overflow(remainingMs, wholeMs, &left)) {
        left = wholeMs > 0 ? kMin : kMax;
    }
    // The fraction moves the exact difference off a whole number; truncating it
    // toward zero costs one millisecond only on the side away from zero.
    if (fraction > 0.0f && left > 0) {
        return left - 1;
    }
    if (fraction < 0.0f && left < 0) {
        return left + 1;
    }
    return left;
}

uint64_t CountdownText::Distance(int64_t a, int64_t b) {
    // Any two 64-bit values lie less than 2^64 apart.
    return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

}  // namespace core
