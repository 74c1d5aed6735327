#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/time/CountdownText.h"
#include "engine/time/ScopedTimer.h"

namespace engine::ui {
class GComponent;
class GObject;
class GProgressBar;
}  // namespace engine::ui

namespace game {

// The level's clock under the title: the progress bar "_TimeBar" with its text
// "_TimeLabel". It starts counting with the first star of the level, sounds the
// alarm (and plays the window's "ShowDie") when 30 s are left, and fails the level
// when it reaches 0. A level without a time limit hides the bar.
class TimeBar {
public:
    static constexpr const char* kBarName = "_TimeBar";
    static constexpr const char* kLabelName = "_TimeLabel";
    static constexpr const char* kAlarmTransition = "ShowDie";
    static constexpr const char* kAlarmSound = "3DTRX_警报";
    static constexpr int64_t kAlarmMs = 30000;
    // One bonus star for every whole 24 s left when the board is cleared.
    static constexpr int64_t kMsPerBonusStar = 24000;
    static constexpr float kDrainSeconds = 0.5f;
    static constexpr int32_t kBonusFlights = 8;
    static constexpr float kBonusFlightScale = 1.6f;
    static constexpr const char* kStarUrl = "ui://Brella/StarCom";

    // window: the game window's component; starRoot: the star counter's icon, the
    // bonus flights' target.
    TimeBar(const std::shared_ptr<engine::ui::GComponent>& window,
            std::weak_ptr<engine::ui::GObject> starRoot);

    // Counts the level's time down by deltaMs (scaled milliseconds) once a star is won.
    void Tick(float deltaMs);
    // The time left becomes bonus stars, flown from the bar to the star counter;
    // the bar drains to 0.
    void ConvertToStars();
    // The bonus the time left would give now.
    static int32_t BonusStars(int64_t timeLeftMs);

    std::shared_ptr<engine::ui::GProgressBar> Bar() const { return bar_.lock(); }

    // While it answers true the clock stands still: a full tray's fail is on its way,
    // and the level must not fail a second time by time meanwhile.
    std::function<bool()> holds;

private:
    std::weak_ptr<engine::ui::GComponent> window_;
    std::weak_ptr<engine::ui::GProgressBar> bar_;
    std::weak_ptr<engine::ui::GObject> label_;
    std::weak_ptr<engine::ui::GObject> starRoot_;
    core::CountdownText countdown_;
};

}  // namespace game
