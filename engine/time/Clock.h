#pragma once

#include <cstdint>

namespace engine {

// Where the engine reads time. Now is a steady count of seconds (it never goes
// back and keeps running while the app is in the background); LocalWallSeconds is
// the wall clock of the device's time zone read as a plain date-time: seconds from
// 1970-01-01 00:00:00 to the local date and time, the UTC offset and daylight
// saving included.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    virtual double LocalWallSeconds() const = 0;
};

// The real clocks: std::chrono::steady_clock and the system's local time.
class MonotonicClock : public Clock {
public:
    MonotonicClock();
    double Now() const override;
    double LocalWallSeconds() const override;

private:
    int64_t startNs_;
};

// A clock that moves only when the test says so. The wall clock moves with it.
class ManualClock : public Clock {
public:
    explicit ManualClock(double localWallStart = 1700000000.0) : wall_(localWallStart) {}
    double Now() const override { return now_; }
    double LocalWallSeconds() const override { return wall_ + now_; }

    // Negative steps are ignored: the steady clock never goes back.
    void Advance(double seconds) {
        if (seconds > 0.0) {
            now_ += seconds;
        }
    }
    // Sets the wall clock (the device's clock was changed, or a new day is wanted)
    // without moving the steady clock.
    void SetLocalWallSeconds(double localSeconds) { wall_ = localSeconds - now_; }

private:
    double now_ = 0.0;
    double wall_;
};

}  // namespace engine
