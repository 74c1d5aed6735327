#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// The engine's three clocks, read once per frame (App::Step calls BeginFrame):
// - real time runs on whatever happens (the app in the background, a pause);
// - unscaled time is the frame clock, the sum of the frames' real durations;
// - scaled (game) time is the sum of the frames' durations times the time scale,
//   so it stands still at time scale 0. One frame adds at most MaximumDeltaTime
//   of game time, so a stall (a debugger, the app coming back from the
//   background) does not fire a long burst of game ticks.
// All in seconds.
class Time {
public:
    // The clock to read; nullptr returns to the real one. Starts the counts at zero.
    static void SetClock(Clock* clock);
    static const Clock& GetClock();
    static void BeginFrame();

    static double ScaledTime();
    static double UnscaledTime();
    // Seconds since the clock was set, read from the clock now.
    static double RealTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static uint64_t FrameCount();

    static float TimeScale();
    // Negative or not-a-number scales are refused (logged) and read as 0.
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Frames per second the shell aims at; 0 or less means the platform's default
    // rate (the display's refresh rate here), never "stop".
    static int32_t TargetFrameRate();
    static void SetTargetFrameRate(int32_t fps);
    // The refresh rate of the current screen resolution.
    static int32_t RefreshRate();
    static void SetRefreshRate(int32_t hz);
    // What the shell paces frames at: the target, or the refresh rate when the
    // target is the default; at least 1.
    static int32_t EffectiveFrameRate();

    // The device's local wall clock as a plain date-time (see Clock).
    static double LocalWallSeconds();

    // Back to the real clock, scale 1, counts at zero, 60 Hz.
    static void ResetForTests();
};

}  // namespace engine
