#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct TimeState {
    MonotonicClock realClock;
    const Clock* clock = &realClock;
    double start = 0.0;
    double lastFrame = 0.0;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    float maxDelta = 1.0f / 3.0f;
    uint64_t frames = 0;
    int32_t targetFps = -1;
    int32_t refreshRate = 60;
};

TimeState& S() {
    static TimeState state;
    return state;
}

void Restart(TimeState& s) {
    s.start = s.clock->Now();
    s.lastFrame = s.start;
    s.scaledTime = 0.0;
    s.unscaledTime = 0.0;
    s.delta = 0.0f;
    s.unscaledDelta = 0.0f;
    s.frames = 0;
}

}  // namespace

void Time::SetClock(Clock* clock) {
    TimeState& s = S();
    s.clock = clock != nullptr ? clock : &s.realClock;
    Restart(s);
}

const Clock& Time::GetClock() {
    return *S().clock;
}

void Time::BeginFrame() {
    TimeState& s = S();
    double now = s.clock->Now();
    double step = std::max(0.0, now - s.lastFrame);
    s.lastFrame = now;
    s.unscaledDelta = static_cast<float>(step);
    s.unscaledTime += step;
    double scaled = std::min(step, static_cast<double>(s.maxDelta)) * s.timeScale;
    s.delta = static_cast<float>(scaled);
    s.scaledTime += scaled;
    ++s.frames;
}

double Time::ScaledTime() {
    return S().scaledTime;
}
double Time::UnscaledTime() {
    return S().unscaledTime;
}
double Time::RealTime() {
    return S().clock->Now() - S().start;
}
float Time::DeltaTime() {
    return S().delta;
}
float Time::UnscaledDeltaTime() {
    return S().unscaledDelta;
}
uint64_t Time::FrameCount() {
    return S().frames;
}
float Time::TimeScale() {
    return S().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Warning("Time::SetTimeScale: " + std::to_string(scale) + " is not a time scale; using 0");
        scale = 0.0f;
    }
    S().timeScale = scale;
}

float Time::MaximumDeltaTime() {
    return S().maxDelta;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        S().maxDelta = seconds;
    }
}

int32_t Time::TargetFrameRate() {
    return S().targetFps;
}
void Time::SetTargetFrameRate(int32_t fps) {
    S().targetFps = fps;
}
int32_t Time::RefreshRate() {
    return S().refreshRate;
}

void Time::SetRefreshRate(int32_t hz) {
    if (hz > 0) {
        S().refreshRate = hz;
    }
}

int32_t Time::EffectiveFrameRate() {
    const TimeState& s = S();
    return std::max(1, s.targetFps > 0 ? s.targetFps : s.refreshRate);
}

double Time::LocalWallSeconds() {
    return S().clock->LocalWallSeconds();
}

void Time::ResetForTests() {
    TimeState& s = S();
    s.clock = &s.realClock;
    s.timeScale = 1.0f;
    s.maxDelta = 1.0f / 3.0f;
    s.targetFps = -1;
    s.refreshRate = 60;
    Restart(s);
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::Time", &Time::ResetForTests};
}  // namespace

}  // namespace engine
