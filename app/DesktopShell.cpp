/*
 * Runs the engine in an SDL window or offscreen surface, turning SDL events into engine input and
 * letting a render hook draw the picture. RunDesktop opens the shell, repeats Frame at a paced
 * rate and takes the screenshot after the loop. A Frame handles events, steps the app and swaps
 * only when the hook reports that it drew. The window, renderer, mixer and pointer state live in
 * Parts, which the hook reaches through a raw pointer. The shell also keeps a reference to the
 * app, so the app must outlive it.
 */
#include "app/DesktopShell.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/app/App.h"
#include "engine/app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/AudioSource.h"
#include "engine/time/Time.h"
#include "engine/ui/GRoot.h"

namespace {

// Near enough the process's start: set while the program's statics are made.
const auto processStart = std::chrono::steady_clock::now();

// The whole text must be one number: "12x" fails because parsing stops before the end, though out
// already holds 12 by then. Empty and overflowing text fail too. A minus sign is accepted, so
// callers check the range themselves.
bool ParseInt(std::string_view text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Window points to viewport pixels: HiDPI scaling, then the letterbox offset.
glm::vec2 ToViewport(SDL_Window* window, const engine::render::Viewport& vp, int x, int y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // The lower bound of 1 avoids dividing by zero. With a window of 450 points and a drawable of
    // 900 pixels the scale is 2, so x = 100 becomes 200, less the viewport's offset. A point on
    // the bars comes out negative or beyond the picture.
    float sx = float(dw) / float(std::max(ww, 1)), sy = float(dh) / float(std::max(wh, 1));
    return {float(x) * sx - float(vp.x), float(y) * sy - float(vp.y)};
}

}  // namespace

bool NoDisplay() {
#ifdef __EMSCRIPTEN__
    return false;  // the page's canvas is the display
#endif
    // A variable that is set but empty counts as unset. No connection is tried: one filled
    // variable is enough to count as a display.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x == nullptr || *x == '\0') && (w == nullptr || *w == '\0');
}

// Takes one option at argv[i] and moves i forward only when it consumes a value. The error text
// should be empty on entry, because a message already there is kept in place of the specific ones;
// that is how "needs a value" from the helper survives.
bool ParseShellOption(int argc, char** argv, int& i, ShellOptions& o, std::string& error) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        out = argv[++i];
        return true;
    };
    std::string_view v;
    if (arg == "--headless") {
        o.headless = true;
        return true;
    }
    if (arg == "--frames") {
        // Zero is accepted and runs no frame at all. The endless run, -1, is only the default and
        // cannot be asked for here.
        if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) {
            error = error.empty() ? "--frames wants a count of frames, not " + std::string(v) : error;
            return false;
        }
        return true;
    }
    if (arg == "--screenshot") {
        if (!value(v) || v.empty()) {
            error = error.empty() ? "--screenshot wants a file name" : error;
            return false;
        }
        o.screenshot = std::string(v);
        return true;
    }
    if (arg == "--size") {
        size_t x = 0;
        // "900x1600" splits at index 3 into 900 and 1600, while "900x1600x2" fails since the
        // height must be a whole number. The missing x is caught before substr, where npos + 1
        // would wrap to 0.
        if (!value(v) || (x = v.find('x')) == std::string_view::npos || !ParseInt(v.substr(0, x), o.width) ||
            !ParseInt(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
            error = error.empty() ? "--size wants WIDTHxHEIGHT (at least 64x64)" : error;
            return false;
        }
        return true;
    }
    // The index is untouched here, so the caller can try the same argument against its own
    // options.
    error = "unknown option " + std::string(arg);
    return false;
}

struct ShellWindow::Parts {
    std::unique_ptr<engine::render::GlWindow> window;
    engine::MixerBackend mixer;
    std::unique_ptr<engine::render::Renderer> renderer;
    glm::ivec2 drawable{0, 0};
    // Set by the render hook during the app's step and read by Frame right after it.
    bool drew = false;
    // True while the left mouse button is held. This and finger are not active together, so the
    // game sees a single pointer.
    bool pressed = false;
    // Fingers down by their SDL ids: the first one is the game's finger.
    int64_t finger = -1;
};

std::unique_ptr<ShellWindow> ShellWindow::Open(engine::App& app, const ShellOptions& options) {
    bool headless = options.headless || NoDisplay();
    if (headless) {
        // No display server needed: an EGL surface on Mesa's software GL.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // The last argument, 0, leaves a value already in the environment alone. Both variables are
    // set before the window is created, since SDL reads them when it starts its video side.
    setenv("SDL_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR", "0", 0);
    engine::render::WindowOptions wo;
    wo.title = options.title;
    wo.width = options.width;
    wo.height = options.height;
    wo.hidden = headless;
    wo.vsync = !headless;
    auto window = engine::render::GlWindow::Create(wo);
    if (!window) {
        engine::Log::Error("shell: no window with OpenGL ES 3 could be opened");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<ShellWindow> shell(new ShellWindow(app, options));
    Parts& p = *shell->parts_;
    p.window = std::move(window);
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    engine::Audio::Instance().Open();
    // The engine gets the address of a member of Parts; the destructor takes it back before Parts
    // goes.
    engine::AudioSource::SetBackend(&p.mixer);
    p.renderer = std::make_unique<engine::render::Renderer>();
    if (!options.language.empty()) {
        p.renderer->SetLanguage(options.language);
    }
    // The time manager set the target frame rate to the refresh rate it knew at start;
    // the window tells the real one only now.
    int knownRefresh = engine::Time::RefreshRate();
    engine::Time::SetRefreshRate(p.window->RefreshRate());
    // A target still equal to the old refresh rate is taken as the default and follows the
    // display: known 60, real 144, target 60 becomes 144. A target of 30 set by the game stays 30.
    if (engine::Time::TargetFrameRate() == knownRefresh) {
        engine::Time::SetTargetFrameRate(engine::Time::RefreshRate());
    }
    shell->ApplySize();
    // A frame that would show what is on screen already is not drawn and not
    // swapped: the window keeps the last picture and the loop sleeps to the next frame.
    ShellWindow* self = shell.get();
    // The captured address stays valid when the unique_ptr is returned, since the shell itself
    // does not move. The destructor removes the hook.
    app.SetRenderHook([self]() {
        Parts& q = *self->parts_;
        q.drew =
            q.renderer->RenderFrameIfChanged(&self->app_.GetScene(), &engine::ui::GRoot::Inst(), q.drawable.x,
                                             q.drawable.y, float(engine::Time::RealTime()));
    });
    return shell;
}

ShellWindow::ShellWindow(engine::App& app, const ShellOptions& options)
    : app_(app), options_(options), parts_(std::make_unique<Parts>()) {}

ShellWindow::~ShellWindow() {
    // The hook and the sound backend point into Parts, so they are detached first. The renderer
    // goes before the window, whose GL context it draws with.
    app_.SetRenderHook(nullptr);
    engine::AudioSource::SetBackend(nullptr);
    parts_->renderer.reset();
    parts_->window.reset();
}

void ShellWindow::ApplySize() {
    Parts& p = *parts_;
    p.drawable = p.window->DrawableSize();
    engine::render::Viewport vp = engine::render::Viewport::Letterbox(p.drawable.x, p.drawable.y);
    // The game is told the size of the letterboxed picture, not of the window, so its layout does
    // not reach into the bars. The lower bound of 1 covers a window with no area.
    engine::Screen::SetSize(std::max(vp.width, 1), std::max(vp.height, 1));
    engine::ui::GRoot::Inst().SetScreenSize(std::max(vp.width, 1), std::max(vp.height, 1));
}

void ShellWindow::PushPointer(int type, glm::vec2 position) {
    engine::PointerEvent pe;
    pe.type = static_cast<engine::PointerEvent::Type>(type);
    pe.position = position;
    engine::Input::Push(pe);
}

bool ShellWindow::HandleEvents() {
    Parts& p = *parts_;
    using Type = engine::PointerEvent::Type;
    // Events are mapped through the viewport of the picture last drawn, the one the player was
    // pointing at. Before the first frame its width is 0, and it is worked out from the drawable
    // size.
    engine::render::Viewport vp = p.renderer->LastViewport();
    if (vp.width == 0) {
        vp = engine::render::Viewport::Letterbox(p.drawable.x, p.drawable.y);
    }
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    ApplySize();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    // Without this the next frame would count as unchanged and not be drawn.
                    p.renderer->Invalidate();  // the window system may have lost the picture
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    app_.SetFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    app_.SetFocus(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events out of touches; they carry this id and are dropped,
                // or one touch would arrive twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    // Drops an event that changes nothing, such as a release whose press was never
                    // taken, so Down and Up stay in pairs.
                    if (down == p.pressed || p.finger >= 0) {
                        break;
                    }
                    p.pressed = down;
                    PushPointer(int(down ? Type::Down : Type::Up),
                                ToViewport(p.window->Handle(), vp, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Only a pressed finger moves: hovering is no touch.
                if (p.pressed && e.motion.which != SDL_TOUCH_MOUSEID) {
                    PushPointer(int(Type::Move), ToViewport(p.window->Handle(), vp, e.motion.x, e.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // A touch screen: the first finger down is the game's finger, in window
                // fractions; the mouse stays out while it is down.
                int ww = 1, wh = 1;
                SDL_GetWindowSize(p.window->Handle(), &ww, &wh);
                // Half of a 450 point window is 225, which then takes the same way to viewport
                // pixels as a mouse position.
                glm::vec2 at = ToViewport(p.window->Handle(), vp, int(e.tfinger.x * float(ww)),
                                          int(e.tfinger.y * float(wh)));
                const auto id = static_cast<int64_t>(e.tfinger.fingerId);
                // A second finger fits none of these branches. It stays ignored after the first
                // one lifts, until it is put down again.
                if (e.type == SDL_FINGERDOWN && p.finger < 0 && !p.pressed) {
                    p.finger = id;
                    PushPointer(int(Type::Down), at);
                } else if (id == p.finger && e.type == SDL_FINGERMOTION) {
                    PushPointer(int(Type::Move), at);
                } else if (id == p.finger && e.type == SDL_FINGERUP) {
                    p.finger = -1;
                    PushPointer(int(Type::Up), at);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) {
                    engine::Input::PushKey(engine::KeyCode::Escape, e.type == SDL_KEYDOWN);
                } else if (e.key.keysym.sym == SDLK_F11 && e.type == SDL_KEYDOWN && e.key.repeat == 0) {
                    p.window->ToggleFullscreen();
                    ApplySize();
                }
                break;
            default:
                break;
        }
    }
    return running;
}

bool ShellWindow::Frame(bool keepPicture) {
    Parts& p = *parts_;
    // A closed window ends the run before the game is stepped, and that frame is not counted.
    if (!HandleEvents()) {
        return false;
    }
    // Cleared first, so a step in which nothing is drawn also swaps nothing.
    p.drew = false;
    app_.Step();
    ++frames_;
    if (p.drew && !keepPicture) {
        p.window->Swap();
    }
    if (frames_ == 1) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                        processStart);
        engine::Log::Info("shell: first frame " + std::to_string(ms.count()) + " ms after start");
    }
    return true;
}

bool ShellWindow::Screenshot(const std::string& file) {
    // The unconditional draw is needed: after an earlier swap the back buffer's content is
    // undefined, and an unchanged frame would be skipped by the hook's call.
    Parts& p = *parts_;
    // The last frame again, read back before any swap.
    p.renderer->RenderFrame(&app_.GetScene(), &engine::ui::GRoot::Inst(), p.drawable.x, p.drawable.y,
                            float(engine::Time::RealTime()));
    engine::render::Image img = p.window->ReadPixels();
    if (!engine::render::PngIo::Write(file, img)) {
        engine::Log::Error("shell: cannot write the screenshot " + file);
        return false;
    }
    std::printf("screenshot: %s (%d x %d)\n", file.c_str(), img.width, img.height);
    return true;
}

int RunDesktop(engine::App& app, const ShellOptions& options) {
    std::unique_ptr<ShellWindow> shell = ShellWindow::Open(app, options);
    if (!shell) {
        return 1;
    }
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t next = SDL_GetPerformanceCounter();
    while (!app.QuitRequested() && (options.frames < 0 || shell->Frames() < options.frames) &&
           (options.stop == nullptr || *options.stop == 0)) {
        // With 10 frames asked for, this turns true when 9 are done. In an endless run it stays
        // false, so each drawn frame is swapped.
        bool last = options.frames >= 0 && shell->Frames() + 1 >= options.frames;
        if (!shell->Frame(last && !options.screenshot.empty())) {
            break;
        }
        // Pace at the game's rate; a target of 0 means the display's own rate.
        int fps = std::max(1, engine::Time::EffectiveFrameRate());
        // The deadline grows by a fixed step from the previous deadline, not from now, so one late
        // wake-up does not shift the later frames.
        next += freq / uint64_t(fps);
        uint64_t now = SDL_GetPerformanceCounter();
        // Early frames sleep off the rest, rounded down to whole milliseconds. A lag of up to a
        // quarter second is made up by running without sleep; beyond that the schedule starts
        // afresh.
        if (next > now) {
            SDL_Delay(uint32_t((next - now) * 1000 / freq));
        } else if (now - next > freq / 4) {
            next = now;  // far behind (a slow frame): do not try to catch up
        }
    }
    int code = 0;
    if (!options.screenshot.empty() && !shell->Screenshot(options.screenshot)) {
        code = 1;
    }
    return code;
}
