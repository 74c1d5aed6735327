#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/Viewport.h"
#include "engine/ui/FlashParams.h"

namespace engine::render {

// Batches textured, coloured quads in window pixels (y down) and draws them
// with as few calls as possible: a batch breaks only when the texture, the
// clip rectangle or the material changes.
class QuadBatch {
public:
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        uint8_t color[4];
        glm::vec2 local;  // 0..1 across the image, for the light sweep
        float grey;       // 1: drawn in shades of grey (a disabled button)
    };

    QuadBatch();
    ~QuadBatch();
    bool Ok() const { return shader != nullptr; }

    // Draws into the viewport; windowHeight turns clip rectangles into GL scissors.
    void Begin(const Viewport& viewport, int windowHeight, float timeSeconds);
    // Corners in order top-left, top-right, bottom-right, bottom-left. grey: the
    // quad's colour (texture times colour) is replaced by its luminance.
    void Add(GLuint texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uv0, glm::vec2 uv1,
             const glm::vec4& color, const ui::FlashParams* flash = nullptr, glm::vec2 local0 = {0, 0},
             glm::vec2 local1 = {1, 1}, bool grey = false);
    // Clip in window pixels; an empty optional (w < 0) clips nothing.
    void SetClip(const glm::vec4& rectOrNone);
    void End();
    int DrawCalls() const { return drawCalls; }
    int Quads() const { return quads; }

private:
    void Flush();
    std::unique_ptr<Shader> shader;
    std::unique_ptr<Shader> flashShader;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<Vertex> vertices;
    GLuint texture = 0;
    glm::vec4 clip{0, 0, -1, -1};
    bool hasFlash = false;
    ui::FlashParams flash;
    glm::mat4 projection{1.0f};
    Viewport viewport;
    int windowH = 0;
    float time = 0;
    int drawCalls = 0;
    int quads = 0;
    size_t capacity = 0;
};

}  // namespace engine::render
