#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Window;

namespace engine::render {

struct WindowOptions {
    std::string title = "Voxa3d";
    int width = 450;
    int height = 800;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

// A window with an OpenGL ES 3.0 context (and the GL functions loaded). Under
// SDL's offscreen video driver this is an EGL surface on Mesa's software GL,
// so tests and screenshots need no display. Where the driver offers no ES
// context, a desktop GL 4.3 core context runs the same "300 es" shaders.
class GlWindow {
public:
    static std::unique_ptr<GlWindow> Create(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    void Swap();
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The display's refresh rate in Hz, 60 when unknown.
    int RefreshRate() const;
    // What is drawn so far (call before Swap): top row first, alpha forced to 255.
    Image ReadPixels() const;
    const std::string& Description() const { return description_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string description_;
};

}  // namespace engine::render
