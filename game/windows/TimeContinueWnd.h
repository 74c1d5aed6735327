#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/time/ScopedTimer.h"
#include "game/windows/ContinueWnd.h"

namespace engine::ui {
class GObject;
}

namespace game {

// The continue of a level whose time ran out: 60 more seconds. Taking the offer
// plays a farewell before the window goes: the time bar fills while three alarm
// clocks fly from the clock icon into it.
class TimeContinueWnd : public ContinueWnd {
public:
    static constexpr const char* kPrefKey = "Voxa3d.TimeContinueWnd";
    static constexpr int32_t kExtraSeconds = 60;
    static constexpr const char* kClockSound = "通用-复活加时间";
    static constexpr const char* kClockImage = "ui://Brella/tubiao_naozhong2";
    static constexpr std::array<float, 3> kClockStarts{0.0f, 0.6f, 1.2f};
    static constexpr float kClockFlightSeconds = 1.0f;
    static constexpr float kClockSize = 72.0f;
    static constexpr float kFarewellSeconds = 2.5f;

    std::string ComponentName() const override { return "TimeContinueWnd"; }
    uint8_t AdsPos() const override { return Continued() ? 0 : 6; }

    // Alarm clocks launched by the farewell so far.
    int32_t ClocksLaunched() const { return clocksLaunched_; }

protected:
    std::string_view PrefKey() const override { return kPrefKey; }
    std::string_view TitleKey() const override { return "时间到了！"; }
    void ShowDescription(engine::ui::GObject& label) override;
    bool ChecksVideo() const override { return false; }

    void OnOpen() override;
    void OnShown() override;
    void OnBeforeClose() override;
    void OnDestroyed() override;

private:
    void LaunchClock();

    glm::vec2 iconPos_{0.0f};
    glm::vec2 barPos_{0.0f};
    std::array<engine::ScopedTimer, 3> clocks_;
    std::array<std::weak_ptr<engine::ui::GObject>, 3> clockImages_;
    int32_t clocksLaunched_ = 0;
};

}  // namespace game
