#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace engine {

// The screen the game draws on, in pixels (the window on the desktop).
class Screen {
public:
    static constexpr int32_t kNeverSleep = -1;
    static constexpr int32_t kSystemSetting = -2;

    static int32_t Width();
    static int32_t Height();
    // Sizes below 1 are refused.
    static void SetSize(int32_t width, int32_t height);

    // The part not covered by notches or rounded corners: x, y, width, height
    // (y down). The whole screen unless the platform says otherwise.
    static glm::vec4 SafeArea();
    static void SetSafeArea(const glm::vec4& area);

    // kNeverSleep keeps the screen on; kSystemSetting follows the device.
    static int32_t SleepTimeout();
    static void SetSleepTimeout(int32_t timeout);

    // 720 x 1280, full safe area, system sleep.
    static void ResetForTests();
};

}  // namespace engine
