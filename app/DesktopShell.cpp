#include "app/DesktopShell.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

bool ParseInt(std::string_view text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Window points to viewport pixels: HiDPI scaling, then the letterbox offset.
glm::vec2 ToViewport(SDL_Window* window, const engine::render::Viewport& vp, int x, int y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    float sx = float(dw) / float(std::max(ww, 1)), sy = float(dh) / float(std::max(wh, 1));
    return {float(x) * sx - float(vp.x), float(y) * sy - float(vp.y)};
}

}  // namespace

bool NoDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x == nullptr || *x == '\0') && (w == nullptr || *w == '\0');
}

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
        if (!value(v) || (x = v.find('x')) == std::string_view::npos || !ParseInt(v.substr(0, x), o.width) ||
            !ParseInt(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
            error = error.empty() ? "--size wants WIDTHxHEIGHT (at least 64x64)" : error;
            return false;
        }
        return true;
    }
    error = "unknown option " + std::string(arg);
    return false;
}

int RunDesktop(engine::App& app, const ShellOptions& options) {
    bool headless = options.headless || NoDisplay();
    if (headless) {
        // No display server needed: an EGL surface on Mesa's software GL.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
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
        return 1;
    }
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    engine::Audio::Instance().Open();
    engine::MixerBackend mixer;
    engine::AudioSource::SetBackend(&mixer);
    auto renderer = std::make_unique<engine::render::Renderer>();
    if (!options.language.empty()) {
        renderer->SetLanguage(options.language);
    }
    // The time manager set the target frame rate to the refresh rate it knew at start;
    // the window tells the real one only now.
    int knownRefresh = engine::Time::RefreshRate();
    engine::Time::SetRefreshRate(window->RefreshRate());
    if (engine::Time::TargetFrameRate() == knownRefresh) {
        engine::Time::SetTargetFrameRate(engine::Time::RefreshRate());
    }

    glm::ivec2 drawable = window->DrawableSize();
    auto applySize = [&]() {
        drawable = window->DrawableSize();
        engine::render::Viewport vp = engine::render::Viewport::Letterbox(drawable.x, drawable.y);
        engine::Screen::SetSize(std::max(vp.width, 1), std::max(vp.height, 1));
        engine::ui::GRoot::Inst().SetScreenSize(std::max(vp.width, 1), std::max(vp.height, 1));
    };
    applySize();
    // A frame that would show what is on screen already is not drawn and not
    // swapped: the window keeps the last picture and the loop sleeps to the next frame.
    bool drew = false;
    app.SetRenderHook([&]() {
        drew = renderer->RenderFrameIfChanged(&app.GetScene(), &engine::ui::GRoot::Inst(), drawable.x,
                                              drawable.y, float(engine::Time::RealTime()));
    });

    bool pressed = false;
    bool running = true;
    int frame = 0;
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t next = SDL_GetPerformanceCounter();
    while (running && !app.QuitRequested() && (options.frames < 0 || frame < options.frames) &&
           (options.stop == nullptr || *options.stop == 0)) {
        SDL_Event e;
        engine::render::Viewport vp = renderer->LastViewport();
        if (vp.width == 0) {
            vp = engine::render::Viewport::Letterbox(drawable.x, drawable.y);
        }
        while (SDL_PollEvent(&e) != 0) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        applySize();
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        renderer->Invalidate();  // the window system may have lost the picture
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        app.SetFocus(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        app.SetFocus(false);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                        bool down = e.type == SDL_MOUSEBUTTONDOWN;
                        if (down == pressed) {
                            break;
                        }
                        pressed = down;
                        engine::PointerEvent pe;
                        pe.type = down ? engine::PointerEvent::Type::Down : engine::PointerEvent::Type::Up;
                        pe.position = ToViewport(window->Handle(), vp, e.button.x, e.button.y);
                        engine::Input::Push(pe);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Only a pressed finger moves: hovering is no touch.
                    if (pressed) {
                        engine::PointerEvent pe;
                        pe.type = engine::PointerEvent::Type::Move;
                        pe.position = ToViewport(window->Handle(), vp, e.motion.x, e.motion.y);
                        engine::Input::Push(pe);
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) {
                        engine::Input::PushKey(engine::KeyCode::Escape, e.type == SDL_KEYDOWN);
                    } else if (e.key.keysym.sym == SDLK_F11 && e.type == SDL_KEYDOWN && e.key.repeat == 0) {
                        window->ToggleFullscreen();
                        applySize();
                    }
                    break;
                default:
                    break;
            }
        }
        if (!running) {
            break;
        }
        drew = false;
        app.Step();
        ++frame;
        bool last = options.frames >= 0 && frame >= options.frames;
        if (drew && !(last && !options.screenshot.empty())) {
            window->Swap();
        }
        if (frame == 1) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            processStart);
            engine::Log::Info("shell: first frame " + std::to_string(ms.count()) + " ms after start");
        }
        // Pace at the game's rate; a target of 0 means the display's own rate.
        int fps = std::max(1, engine::Time::EffectiveFrameRate());
        next += freq / uint64_t(fps);
        uint64_t now = SDL_GetPerformanceCounter();
        if (next > now) {
            SDL_Delay(uint32_t((next - now) * 1000 / freq));
        } else if (now - next > freq / 4) {
            next = now;  // far behind (a slow frame): do not try to catch up
        }
    }
    int code = 0;
    if (!options.screenshot.empty()) {
        // The last frame again, read back before any swap.
        renderer->RenderFrame(&app.GetScene(), &engine::ui::GRoot::Inst(), drawable.x, drawable.y,
                              float(engine::Time::RealTime()));
        engine::render::Image img = window->ReadPixels();
        if (engine::render::PngIo::Write(options.screenshot, img)) {
            std::printf("screenshot: %s (%d x %d)\n", options.screenshot.c_str(), img.width, img.height);
        } else {
            engine::Log::Error("shell: cannot write the screenshot " + options.screenshot);
            code = 1;
        }
    }
    app.SetRenderHook(nullptr);
    engine::AudioSource::SetBackend(nullptr);
    renderer.reset();
    window.reset();
    return code;
}
