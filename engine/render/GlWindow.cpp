/*
 * Opens an SDL window with a GL context, trying an ES 3.0 profile first and desktop 4.3 core
 * second, and wraps the calls that need that window. Create loads the GL functions as part of each
 * try, so a window it returns is ready for drawing with its context current. The other methods
 * pass the stored window to SDL without checking it, and ReadPixels copies the default framebuffer
 * back to the CPU.
 */
#include "engine/render/GlWindow.h"

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"

namespace engine::render {
namespace {

// SDL reads these when a window and its context are created, so they must be set before
// SDL_CreateWindow; later changes do not reach an existing window.
void SetCommonAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("render: no video driver (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<GlWindow> w(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    struct Attempt {
        int profile, major, minor;
        const char* name;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
                                {SDL_GL_CONTEXT_PROFILE_CORE, 4, 3, "OpenGL 4.3 core (ES 3 compatible)"}};
    for (const auto& a : attempts) {
        // Drops what the previous attempt asked for, which is why the common sizes are set again
        // on each pass.
        SDL_GL_ResetAttributes();
        SetCommonAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (w->window_ == nullptr) {
            Log::Info(std::string("render: no window for ") + a.name + " (" + SDL_GetError() + ")");
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        // A context counts only if every GL function loads from it. Otherwise context and window
        // are both destroyed and nulled, and the next profile starts with a new window, since the
        // attributes are tied to it.
        if (w->context_ != nullptr && gl::Load()) {
            break;
        }
        Log::Info(std::string("render: no ") + a.name + " context (" + SDL_GetError() + ")");
        if (w->context_ != nullptr) {
            SDL_GL_DeleteContext(w->context_);
            w->context_ = nullptr;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (w->context_ == nullptr) {
        Log::Error(std::string("render: no OpenGL ES 3 context (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just made this one. The result
    // is not checked, so a driver that refuses the interval does not fail Create.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    auto str = [](GLenum e) {
        // GetString may return null, which std::string must not be built from.
        const GLubyte* s = gl::GetString(e);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    w->description_ = str(GL_VERSION) + " on " + str(GL_RENDERER) + " (" + SDL_GetCurrentVideoDriver() + ")";
    Log::Info("render: " + w->description_);
    return w;
}

GlWindow::~GlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which can outnumber WindowSize's units on a high-DPI display; use this one for
// viewports and pixel buffers.
glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool GlWindow::IsFullscreen() const {
    // SDL's desktop fullscreen flag includes the plain fullscreen bit, so this is true for either
    // kind.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A display index below zero, a failed query or a reported rate of 0 all lead to the fallback.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

Image GlWindow::ReadPixels() const {
    glm::ivec2 size = DrawableSize();
    Image img{size.x, size.y, std::vector<uint8_t>(size_t(size.x) * size_t(size.y) * 4)};
    if (img.Empty()) {
        return img;
    }
    // An offscreen framebuffer may be bound, so the window's own is selected first. It stays bound
    // afterwards, and the pack alignment stays 1.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(img.rgba.size());
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    size_t row = size_t(size.x) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: at height 800, image row 0
    // comes from raw row 799.
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(raw.data() + size_t(size.y - 1 - y) * row, row, img.rgba.data() + size_t(y) * row);
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
        img.rgba[i] = 255;
    }
    return img;
}

}  // namespace engine::render
