#pragma once

#include <cstdint>
#include <string_view>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace features {

// The vibration switch and the host's vibration, with the duration stretched on
// the two phone models whose motors are weaker.
class VibratorMgr : public core::MsgHandler, public core::IManager {
public:
    VibratorMgr();
    ~VibratorMgr() override;

    void Init() override;

    bool VibratorOn() const { return vibratorOn; }
    float DeviceFactor() const { return deviceFactor; }

    // 1.4 for "OPPO PBAM00", 1.5 for "HUAWEI JNY-LX1", 1 for any other model.
    static float DeviceFactorFor(std::string_view model);
    // The product in float, truncated toward zero: 1.4 x 100 ms asks for 140 ms.
    // 64 bits, as the host takes it, so a long request on a weak model keeps its length.
    static int64_t StretchedDuration(float factor, int32_t milliseconds);

private:
    bool vibratorOn = true;     // NOLINT(readability-identifier-naming): the name the game gives it
    float deviceFactor = 1.0f;  // NOLINT(readability-identifier-naming): the name the game gives it
};

}  // namespace features
