/*
 * Forwards design-size scaling to replaceable hooks held in one process-wide slot, and filters the
 * factor that comes back. The slot is read at every call, so hooks set later count from the next
 * call on.
 */
#include "core/app/UiScale.h"

#include <cmath>

#include "engine/app/ResetRegistry.h"

namespace core {
namespace {

// Built on first use, so the slot exists even when another file's static initialiser asks for it.
UiScale::Hooks& H() {
    static UiScale::Hooks hooks;
    return hooks;
}

}  // namespace

void UiScale::SetHooks(Hooks hooks) {
    H() = std::move(hooks);
}

void UiScale::SetContentScaleFactor(int designWidth, int designHeight) {
    if (H().setContentScaleFactor) {
        H().setContentScaleFactor(designWidth, designHeight);
    }
}

float UiScale::ContentScaleFactor() {
    if (!H().contentScaleFactor) {
        return 1.0f;
    }
    float f = H().contentScaleFactor();
    // NaN, infinity, 0 and negative factors become 1, so a caller can divide by the result.
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

void UiScale::ResetForTests() {
    H() = Hooks{};
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::UiScale",
                                                 &UiScale::ResetForTests};
}  // namespace

}  // namespace core
