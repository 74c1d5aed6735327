#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/FrameHash.h"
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
    bool Ok() const { return shader_ != nullptr; }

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
    int DrawCalls() const { return drawCalls_; }
    // While on, nothing is drawn: what would be is folded into Hash() (the
    // quads, their textures, clips and light sweeps, and the time when a sweep
    // is shown). Turning it on starts a new hash.
    void SetHashOnly(bool on) {
        hashOnly_ = on;
        hash_.Reset();
    }
    uint64_t Hash() const { return hash_.Value(); }
    int Quads() const { return quads_; }

private:
    void Flush();
    std::unique_ptr<Shader> shader_;
    std::unique_ptr<Shader> flashShader_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    glm::vec4 clip_{0, 0, -1, -1};
    bool hasFlash_ = false;
    ui::FlashParams flash_;
    glm::mat4 projection_{1.0f};
    Viewport viewport_;
    int windowH_ = 0;
    float time_ = 0;
    int drawCalls_ = 0;
    int quads_ = 0;
    size_t capacity_ = 0;
    bool hashOnly_ = false;
    FrameHash hash_;
};

}  // namespace engine::render
