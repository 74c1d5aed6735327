#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/input/PointerEvent.h"
#include "engine/log/Log.h"
#include "engine/ui/GRoot.h"

namespace test {

// Every static reset (a fresh UI root, no packages, no tweens or timers), and the log lines of the test.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(false);
        engine::Log::AddHook(
            [this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
    }
    void TearDown() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Log::SetStderr(true);
    }

    engine::ui::GRoot& Root() { return engine::ui::GRoot::Inst(); }

    // Runs the UI clock in frames of `step` seconds.
    void Advance(float seconds, float step = 1.0f / 60.0f) {
        while (seconds > 1e-6f) {
            float dt = seconds < step ? seconds : step;
            Root().Update(dt);
            seconds -= dt;
        }
    }

    // Pointer events in window pixels.
    bool Press(glm::vec2 px) { return Root().HandlePointer({engine::PointerEvent::Type::Down, px}); }
    bool Drag(glm::vec2 px) { return Root().HandlePointer({engine::PointerEvent::Type::Move, px}); }
    bool Release(glm::vec2 px) { return Root().HandlePointer({engine::PointerEvent::Type::Up, px}); }
    void Tap(glm::vec2 px) {
        Press(px);
        Release(px);
    }

    bool Logged(std::string_view part) const {
        for (const auto& l : logLines_) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logLines_;
};

}  // namespace test
