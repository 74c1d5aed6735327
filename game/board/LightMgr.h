#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Light;
}

namespace game {

// Watches the frame rate on the scene light: shadows cost a slow phone a lot, so
// they go off when a ten-second stretch averages under 25 frames per second, and
// come back when one averages over 35. Losing or gaining focus starts the
// measurement again (a paused app is not a slow one).
class LightMgr : public engine::Component {
public:
    static constexpr float kSlowFps = 25.0f;
    static constexpr float kFastFps = 35.0f;

    // Seconds of real time per measurement.
    float UpdateInterval = 10.0f;
    // Real time the current measurement began at.
    double LastInterval = 0.0;
    int32_t Frames = 0;
    // The last measured frame rate; 0 before the first measurement ends.
    float Fps = 0.0f;
    engine::Light* light = nullptr;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void Restart();
    void Judge();
};

}  // namespace game
