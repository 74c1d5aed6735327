/*
 * Passes vibration requests from the bus to the host, with the duration scaled for the phone
 * model. Init reads the model once for the factor and the saved switch, then registers three
 * listeners: one to vibrate, one to set the switch and one to report it. A request reaches the
 * host only while the switch is on.
 */
#include "features/audio/VibratorMgr.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgInt2.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/PayloadAs.h"
#include "core/data/PlayerPrefsMgr.h"
#include "services/host/SDKUtils.h"

namespace features {
namespace {

constexpr std::string_view kOpenKey = "OpenVibrator";

}  // namespace

VibratorMgr::VibratorMgr() = default;
VibratorMgr::~VibratorMgr() = default;

float VibratorMgr::DeviceFactorFor(std::string_view model) {
    // The match is exact, case and spaces included; any other spelling gets factor 1.
    if (model == "OPPO PBAM00") {
        return 1.4f;
    }
    if (model == "HUAWEI JNY-LX1") {
        return 1.5f;
    }
    return 1.0f;
}

int64_t VibratorMgr::StretchedDuration(float factor, int32_t milliseconds) {
    // Kept in float: promoted to double, 1.4f x 100 reads 139.99999 and truncates to 139.
    const float stretched = factor * static_cast<float>(milliseconds);
    // 1.5 x the longest request passes 32 bits; the host takes 64. A float out of
    // even that range (a factor out of all reason) stops at its ends.
    constexpr float kLimit = 9223372036854775808.0f;  // 2^63, exact in float
    // NaN fails both range checks below, and converting it to an integer is undefined behaviour.
    if (std::isnan(stretched)) {
        return 0;
    }
    // The limit itself is one more than an int64_t can hold, so equality must be caught too.
    if (stretched >= kLimit) {
        return std::numeric_limits<int64_t>::max();
    }
    if (stretched <= -kLimit) {
        return std::numeric_limits<int64_t>::min();
    }
    // The cast drops the fraction: 1.5 x 25 ms is 37.5 and becomes 37.
    return static_cast<int64_t>(stretched);
}

void VibratorMgr::Init() {
    services::ISDKUtils* host = services::SDKUtils::inst();
    deviceFactor = DeviceFactorFor(host != nullptr ? host->DeviceModel() : std::string());
    vibratorOn = core::PlayerPrefsMgr::GetInt(kOpenKey, 1) == 1;

    Listen(core::MsgId::SetVibrator, [this](core::IMsg& msg) -> core::IMsgResult* {
        auto* m = core::PayloadAs<core::MsgInt2>(msg);
        if (m != nullptr && vibratorOn) {
            // The host is fetched anew for each request, so one that was absent during Init can
            // still be used, though the factor stays as Init set it.
            if (services::ISDKUtils* bridge = services::SDKUtils::inst()) {
                bridge->SetVibrator(StretchedDuration(deviceFactor, m->value1), m->value2);
            }
        }
        return core::MsgRstInt::Get(1);
    });
    Listen(core::MsgId::OpenVibrator, [this](core::IMsg& msg) -> core::IMsgResult* {
        auto* m = core::PayloadAs<core::MsgInt>(msg);
        if (m == nullptr) {
            return core::MsgRstInt::Get(1);
        }
        // Only 1 means on. The raw value is stored, and Init compares it with 1 as well, so a 2
        // reads as off both now and after a restart.
        vibratorOn = m->value == 1;
        core::PlayerPrefsMgr::SetInt(kOpenKey, m->value);
        return core::MsgRstInt::Get(1);
    });
    Listen(core::MsgId::VibratorStatus,
           [this](core::IMsg&) -> core::IMsgResult* { return core::MsgRstInt::Get(vibratorOn ? 1 : 0); });
}

}  // namespace features
