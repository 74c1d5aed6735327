#pragma once

#include <cstddef>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/ui/GTweener.h"

namespace engine::ui {

// The tween engine: every live GTweener, advanced by GRoot::Update on unscaled
// time. Tweens are walked by index, so callbacks may start or kill tweens.
class GTween {
public:
    static std::shared_ptr<GTweener> To(float start, float end, float duration);
    static std::shared_ptr<GTweener> To(glm::vec2 start, glm::vec2 end, float duration);
    // A tween of nothing: its OnComplete runs after the delay.
    static std::shared_ptr<GTweener> DelayedCall(float delay);

    static bool IsTweening(const void* target);
    // The first live tween with this kill key, or nullptr.
    static std::shared_ptr<GTweener> GetTween(const void* target);
    // Kills every live tween with this kill key (see GTweener::Kill for complete).
    static void Kill(const void* target, bool complete = false);

    static void Update(float dt);
    static size_t ActiveCount();
    static void ResetForTests();
};

}  // namespace engine::ui
