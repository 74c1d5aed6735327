/*
 * Drives one ad unit's cycle of loading, showing and reporting, one Poll at a time. Poll hands out
 * a finished show's result, which frees the unit, and then starts a new load if the reload timer
 * has run out.
 */
#include "services/ads/AdUnit.h"

#include <utility>

#include "engine/time/Time.h"

namespace services {

const char* AdStateName(AdState state) {
    switch (state) {
        case AdState::NONE:
            return "NONE";
        case AdState::LOAD:
            return "LOAD";
        case AdState::DONE:
            return "DONE";
        case AdState::SHOW:
            return "SHOW";
        case AdState::CLOSE:
            return "CLOSE";
    }
    // A value with no case above also reads as NONE.
    return "NONE";
}

double AdClock::RealSeconds() const {
    return engine::Time::RealTime();
}
double AdClock::GameSeconds() const {
    return engine::Time::ScaledTime();
}
float AdClock::FrameDelta() const {
    return engine::Time::DeltaTime();
}

const AdClock& AdClock::Engine() {
    static const AdClock clock;
    return clock;
}

AdUnit::AdUnit(std::vector<std::string> unitIds, const AdClock& clock)
    : ids(std::move(unitIds)), clock_(clock) {}

int32_t AdUnit::TakeResult() {
    if (state == AdState::SHOW) {
        // Back to NONE, so a result is handed out once and the unit may load again.
        state = AdState::NONE;
        return 1;
    }
    if (state == AdState::CLOSE) {
        state = AdState::NONE;
        return 0;
    }
    return -1;
}

void AdUnit::RunReload() {
    if (reloadTimer < 0.0f && state == AdState::NONE) {
        reloadTimer = ReloadInterval();
        BeginLoad(true);
        state = AdState::LOAD;
    }
    // Runs down in every state, so the interval counts from the start of a load. With an interval
    // of 10 and frames of 0.5, the next load can start on the 22nd poll.
    reloadTimer -= clock_.FrameDelta();
}

int32_t AdUnit::Poll() {
    // Taken before the reload step, so a unit freed here can start loading in the same frame.
    int32_t result = TakeResult();
    RunReload();
    return result;
}

std::string AdUnit::CurrentId() const {
    // The negative test comes first because the cast would turn -1 into a huge index. With two
    // ids, -1 and 2 both give an empty string.
    if (idIndex < 0 || static_cast<size_t>(idIndex) >= ids.size()) {
        return {};
    }
    return ids[static_cast<size_t>(idIndex)];
}

}  // namespace services
