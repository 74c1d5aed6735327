#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/ScopedTimer.h"

namespace engine {

// Which clock a scheduled call waits on (see Time).
enum class TimeBase { Scaled, Unscaled, Real };

// The timed-routines component of the root object: delayed calls (after N
// seconds, optionally repeated) and per-frame routines, run in its Update.
// A call becomes due on the first frame whose clock reading reaches its time; a
// repeated call fires at most once per frame (no burst after a stall). Calls
// scheduled while the scheduler runs start on the next frame. Each call comes with
// its handle: keep it as long as the call should stay due (dropping it cancels).
class Scheduler : public Component {
public:
    // The scheduler on the root object: the one most recently added, nullptr when
    // there is none.
    static Scheduler* Instance();

    ~Scheduler() override;

    // fn once, seconds from now.
    ScopedTimer Delay(float seconds, std::function<void()> fn, TimeBase base = TimeBase::Scaled);
    // fn after firstDelay, then every interval seconds; count calls in all, or
    // without end when count is negative.
    ScopedTimer Repeat(float firstDelay, float interval, int count, std::function<void()> fn,
                       TimeBase base = TimeBase::Scaled);
    // routine once per frame, from the next frame on, until it returns false or is cancelled.
    ScopedTimer EveryFrame(std::function<bool()> routine);

    size_t PendingCount() const;
    void CancelAll();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::shared_ptr<TimerState> state;
        std::function<void()> call;
        std::function<bool()> routine;
        double due = 0.0;
        float interval = 0.0f;
        int remaining = 1;
        TimeBase base = TimeBase::Scaled;
    };
    static double Now(TimeBase base);

    std::vector<Entry> entries_;
};

}  // namespace engine
