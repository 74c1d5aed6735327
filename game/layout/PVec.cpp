/*
 * Implements the layout's grid position with its tile kind: construction from integers or floats,
 * comparison, copying with another kind, and text output. Both constructors here log an error for
 * kind 0 along with the current level, yet still build the value.
 */
#include "game/layout/PVec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/log/Log.h"
#include "game/state/GameState.h"

namespace game {
namespace {

int32_t TruncateToInt(float f) {
    // NaN needs its own test because it fails both range comparisons below, and casting it to an
    // integer is undefined.
    if (std::isnan(f)) {
        return 0;
    }
    // Casting truncates toward zero, so a centred -0.5 becomes 0, not -1.
    constexpr float kMin = static_cast<float>(std::numeric_limits<int32_t>::min());
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (f <= kMin) {
        return std::numeric_limits<int32_t>::min();
    }
    // Too large values stop at 2147483520, not at the int32_t maximum, which a float cannot hold
    // exactly.
    if (f >= kMax) {
        return static_cast<int32_t>(kMax);
    }
    return static_cast<int32_t>(f);
}

std::string FloatText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

void LogZeroKind(const std::string& coords, const char* arrow, int32_t value) {
    engine::Log::Error(coords + arrow + std::to_string(value) + ";;" +
                       std::to_string(GameState::progress.level));
}

}  // namespace

PVec::PVec(int32_t x_, int32_t y_, int32_t z_, int32_t value_) : x(x_), y(y_), z(z_), value(value_) {
    if (value == 0) {
        LogZeroKind(std::to_string(x) + ";" + std::to_string(y) + ";" + std::to_string(z), "=>=>=>=>=>=>",
                    value);
    }
}

PVec::PVec(float fx, float fy, float fz, int32_t value_)
    : x(TruncateToInt(fx)), y(TruncateToInt(fy)), z(TruncateToInt(fz)), value(value_) {
    if (value == 0) {
        // Logs the coordinates as passed in, before truncation.
        LogZeroKind(FloatText(fx) + ";" + FloatText(fy) + ";" + FloatText(fz), "->->->->->->->", value);
    }
}

glm::vec3 PVec::ToVector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The arguments are not truncated, so 1.5 does not match a stored 1.
bool PVec::SamePosition(float fx, float fy, float fz) const {
    return fx == static_cast<float>(x) && fy == static_cast<float>(y) && fz == static_cast<float>(z);
}

PVec PVec::WithValue(int32_t kind) const {
    // Goes through the integer constructor, so kind 0 is logged here too.
    return PVec(x, y, z, kind);
}

std::string PVec::ToString() const {
    return "X=" + std::to_string(x) + ",Y=" + std::to_string(y) + ",Z=" + std::to_string(z) +
           ",Value=" + std::to_string(value);
}

}  // namespace game
