#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

namespace engine::ui {
class GComponent;
}

namespace features {

// The animated hand that shows a new player where to tap and which way to swipe.
// Each demonstration repeats itself until HideGuide; every pending step remembers
// the generation it was started in and does nothing once a hide has moved it on.
class GuidePointer {
public:
    using Callback = std::function<void()>;

    // playCount taps at start (UI root coordinates), the callback after each. The
    // first tap animation is "play1" for kind 1, "play2" for 2, "play3" otherwise;
    // the repetitions use "play1".
    static void OnTouch(glm::vec2 start, Callback callback, int32_t playCount, int32_t dianjiType);
    // count times: a tap at start, then a move to end over duration seconds. Starts
    // only while the guide is not hidden, unless forced; the repetitions are never forced.
    static void OnTouchMove(glm::vec2 start, glm::vec2 end, float duration, int32_t count, bool force,
                            int32_t dianjiType);
    // Stops everything and parks the pointer off screen.
    static void HideGuide();
    static void ShowRipple(glm::vec2 point);

    static bool Hidden() { return hidden; }
    static uint32_t Generation() { return generation; }
    // The pointer and ripple components, or null before first use (or when the package lacks them).
    static engine::ui::GComponent* Pointer() { return pointer_.get(); }
    static engine::ui::GComponent* Ripple() { return ripple_.get(); }

    // Drops the components and the state: a test starts clean.
    static void ResetForTests();

private:
    static bool EnsureObjects();
    static void AfterTap(glm::vec2 start, const Callback& callback, int32_t playCount, uint32_t g);

    static std::shared_ptr<engine::ui::GComponent> pointer_;
    static std::shared_ptr<engine::ui::GComponent> ripple_;
    // Unsigned so that counting hides wraps instead of overflowing; steps only compare for equality.
    static uint32_t generation;
    static bool hidden;
};

}  // namespace features
