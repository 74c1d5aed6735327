#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// Touch input: one pointer (the mouse is the finger), queued by the platform
// (SdlEvents on the desktop, Push in tests) and taken into a frame by
// App::Step, which hands the frame's events to the UI and then to the collider
// under the pointer. Keys: Escape, the back key, counts as "down" in the frame
// after it went down.
class Input {
public:
    // Platform side: queue an event for the next frame.
    static void Push(const PointerEvent& e);
    static void PushKey(KeyCode key, bool down);

    // App side: take the queued events into this frame.
    static void BeginFrame();
    static const std::vector<PointerEvent>& FrameEvents();

    // 1 while the finger is down, also in the frame it went up; else 0.
    static int TouchCount();
    // Where the pointer was last seen, window pixels, y down.
    static glm::vec2 PointerPosition();
    static bool PointerDown();

    // With multi-touch off only the first finger counts (the desktop has one anyway).
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    // Went down during the last frame's events.
    static bool GetKeyDown(KeyCode key);
    // Held now.
    static bool GetKey(KeyCode key);

    static void ResetForTests();
};

}  // namespace engine
