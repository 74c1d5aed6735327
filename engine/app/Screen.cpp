/*
 * Holds the screen's size, safe area and sleep setting as plain values in one static state. The
 * setters only store; nothing here calls the platform.
 */
#include "engine/app/Screen.h"

#include <optional>

#include "engine/app/ResetRegistry.h"

namespace engine {
namespace {

struct ScreenState {
    int32_t width = 720;
    int32_t height = 1280;
    // Empty means no area was set, which SafeArea must tell apart from a set one.
    std::optional<glm::vec4> safeArea;
    int32_t sleepTimeout = Screen::kSystemSetting;
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

}  // namespace

int32_t Screen::Width() {
    return S().width;
}
int32_t Screen::Height() {
    return S().height;
}

void Screen::SetSize(int32_t width, int32_t height) {
    // One bad side refuses both, so 0 x 1280 leaves the old width and height.
    if (width < 1 || height < 1) {
        return;
    }
    S().width = width;
    S().height = height;
}

glm::vec4 Screen::SafeArea() {
    const ScreenState& s = S();
    // Worked out on each call, so the default follows SetSize; an area once set stays as given
    // through later size changes.
    return s.safeArea ? *s.safeArea
                      : glm::vec4(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(const glm::vec4& area) {
    S().safeArea = area;
}

int32_t Screen::SleepTimeout() {
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int32_t timeout) {
    S().sleepTimeout = timeout;
}

void Screen::ResetForTests() {
    S() = ScreenState{};
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::Screen", &Screen::ResetForTests};
}  // namespace

}  // namespace engine
