#pragma once

namespace engine {

// What the desktop shell must act on after a pump.
struct SdlPumpResult {
    bool quit = false;
    bool focusChanged = false;
    bool hasFocus = true;
    bool resized = false;
    int width = 0;
    int height = 0;
};

// Drains SDL's event queue into Input: the left mouse button is the finger
// (press, drag, release; moves without a press are not touches), Escape and F11
// are queued as keys; focus, resize and quit are reported to the caller. Needs
// SDL's event subsystem to be started.
SdlPumpResult PumpSdlEvents();

}  // namespace engine
