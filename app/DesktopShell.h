#pragma once

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class App;
}

// How the desktop shell runs the game.
struct ShellOptions {
    bool headless = false;   // SDL's offscreen video driver and Mesa's software GL, no window shown
    int frames = -1;         // stop after this many frames; -1 runs until the window closes or the game quits
    std::string screenshot;  // write a PNG of the last frame here after the run ("" for none)
    int width = 450;         // window size in screen points
    int height = 800;
    std::string title = "Voxa3d";
    std::string language;  // locale file code for the CJK face ("zh-CHS", "ja", ...); "" keeps the default
    const volatile std::sig_atomic_t* stop = nullptr;  // the run ends at the next frame once this is not 0
};

// Reads the shell's options: --headless, --frames N, --screenshot FILE, --size WxH.
// Other arguments are left for the caller (false with a message on a bad value).
bool ParseShellOption(int argc, char** argv, int& index, ShellOptions& options, std::string& error);

// True when no display server is reachable (no DISPLAY or WAYLAND_DISPLAY):
// the shell then runs headless.
bool NoDisplay();

// Opens a resizable window (or an offscreen surface), draws each frame that
// changed anything on screen with the renderer after App::Step (a still frame
// is neither drawn nor swapped) and paces the frames at the engine's effective frame
// rate (the display's refresh rate unless the game set a target). The mouse is
// the finger, Esc is the back key, F11 toggles full screen. The picture keeps
// the 9:16 design shape in any window; the bars take the rest. Returns the
// process exit code: 0 after a normal run, 1 when no GL context could be made.
int RunDesktop(engine::App& app, const ShellOptions& options);

// One open game window or canvas: the frame's events (mouse and touch both act as
// the finger), the game's step and the picture. RunDesktop runs it in a paced loop;
// the browser's shell calls Frame from its animation frame.
class ShellWindow {
public:
    // Opens the window with its renderer and sound; none when no GL context could be made.
    static std::unique_ptr<ShellWindow> Open(engine::App& app, const ShellOptions& options);
    ~ShellWindow();
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    // Handles the pending events, steps the game and swaps a changed picture (kept
    // unswapped when keepPicture, for a screenshot). False once the window closed.
    bool Frame(bool keepPicture = false);
    // Draws the last frame again and writes it as a PNG.
    bool Screenshot(const std::string& file);
    int Frames() const { return frames_; }

private:
    struct Parts;
    ShellWindow(engine::App& app, const ShellOptions& options);
    bool HandleEvents();
    void ApplySize();
    static void PushPointer(int type, glm::vec2 position);

    engine::App& app_;
    ShellOptions options_;
    std::unique_ptr<Parts> parts_;
    int frames_ = 0;
};
