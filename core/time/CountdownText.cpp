#include "core/time/CountdownText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    double left = static_cast<double>(remainingMs) - static_cast<double>(elapsedMs);
    int64_t remaining = std::isfinite(left) ? static_cast<int64_t>(std::trunc(left)) : 0;
    if (std::llabs(lastShown - remaining) >= 1000) {
        lastShown = remaining;
        text = Format(remaining, withHours);
        wrote_ = true;
    }
    return remaining < 0 ? 0 : remaining;
}

}  // namespace core
