#pragma once

#include "engine/scene/Component.h"

namespace services {

// The idle dimmer on the root object: after four minutes without a touch it turns
// the screen down to almost dark, reports it and opens the stop window; the next
// touch gives the system brightness back at once.
class AutoBrightness : public engine::Component {
public:
    static constexpr float idleLimit = 240.0f;
    static constexpr float kDimmedBrightness = 0.01f;
    static constexpr float kSystemBrightness = -1.0f;

    // Lets the root script add the dimmer to the root object when it starts.
    static void InstallOnRootScript();

    void Update() override;

    float IdleTime() const { return idleTime; }
    bool Dimmed() const { return dimmed; }

private:
    float idleTime = 0.0f;  // NOLINT(readability-identifier-naming): the name the game gives it
    bool dimmed = false;    // NOLINT(readability-identifier-naming): the name the game gives it
};

}  // namespace services
