#include "core/time/CountdownText.h"

#include <cmath>
#include <cstdlib>

namespace core {
namespace {

std::string TwoDigits(int64_t v, bool pad) {
    return (pad ? "0" : "") + std::to_string(v);
}

}  // namespace

std::string CountdownText::Format(int64_t remaining, bool withHours) {
    if (remaining <= 0) {
        return withHours ? "00:00:00" : "00:00";
    }
    if (withHours) {
        int64_t hours = remaining / 3600000;
        int64_t minutes = remaining / 60000 % 60;
        int64_t seconds = remaining / 1000 % 60;
        return TwoDigits(hours, remaining <= 35999999) + ":" + TwoDigits(minutes, minutes <= 9) + ":" +
               TwoDigits(seconds, seconds <= 9);
    }
    // Without hours the minutes are the total minutes, not reduced to an hour.
    int64_t minutes = remaining / 60000;
    int64_t seconds = remaining / 1000 % 60;
    return TwoDigits(minutes, remaining <= 599999) + ":" + TwoDigits(seconds, seconds <= 9);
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
