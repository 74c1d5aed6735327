#pragma once

#include <cstdint>
#include <optional>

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

    void Fit() override;
};

}  // namespace services
