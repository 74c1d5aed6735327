/*
 * Empties a handle without cancelling its call: after the reset, the destructor finds no state to
 * mark as cancelled.
 */
#include "engine/time/ScopedTimer.h"

#include "engine/log/Log.h"

namespace engine {

bool ScopedTimer::Release() {
    if (!state_) {
        return true;
    }
    if (!state_->owned) {
        Log::Error("ScopedTimer: a call without an owner object cannot be let go; it stays with its handle");
        return false;
    }
    state_.reset();
    return true;
}

}  // namespace engine
