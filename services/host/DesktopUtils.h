#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/host/ISDKUtils.h"

namespace services {

// The host bridge of the desktop build. The desktop has no notch: the fit-height
// request is answered only when a fit height is set (--fit-height), as the text
// "0|0|N" in the next frame; otherwise it goes unanswered and the start-up falls
// back to 0 after 0.1 s. The OS version is never reported (it stays -1).
class DesktopUtils : public ISDKUtils {
public:
    static void SetFitAnswer(std::optional<int32_t> fitHeight);
    static std::optional<int32_t> FitAnswer();
    static void ResetForTests();

    // Vibration, brightness and the open-app switch are log lines here; tests read what was asked.
    struct Vibration {
        int64_t milliseconds = 0;
        int32_t amplitude = 0;
    };
    static const std::vector<Vibration>& Vibrations();
    static const std::vector<float>& Brightness();
    // What SetAbOpen was called with, in order.
    static const std::vector<bool>& AbOpenCalls();
    // The model DeviceModel answers ("Desktop" unless set).
    static void SetDeviceModel(std::string model);

    void Fit() override;
    void SetVibrator(int64_t milliseconds, int32_t amplitude) override;
    void SetApplicationBrightnessTo(float value) override;
    std::string DeviceModel() const override;
    // The desktop has no open-app ads: a log line.
    void SetAbOpen(bool open) override;
};

}  // namespace services
