/*
 * Collects quads as vertices on the CPU and draws each run that shares texture, clip and flash
 * settings with one indexed call. Begin sets the GL state and clears the batch, Add and SetClip
 * flush when the shared state is about to change, and End flushes what remains. In hash-only mode
 * the same path feeds the hash instead of GL, so batches break at the same places.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

// Sizes the index buffer and is also the point at which Add flushes; the two must stay in step, or
// a draw would read past the indices.
constexpr size_t kMaxQuads = 8192;

// The attribute locations must match the VertexAttribPointer calls in the constructor.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in float aGrey;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out float vGrey;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vGrey = aGrey;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// Grey quads show the luminance of their colour (Rec. 601 weights), as a
// disabled button does: brightness kept, hue gone.
#define VOXA_UI_GREY "vec3 Grey(vec3 c) { return mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), vGrey); }\n"

// Grey works on the product of texture and tint and leaves alpha alone, so a grey quad blends as
// before.
const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in float vGrey;
out vec4 fragColor;
)" VOXA_UI_GREY R"(
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(Grey(c.rgb), c.a);
}
)";

// A bright band crosses the image along the given angle once per loop, then
// rests for the interval; it lights only where the image is opaque.
const char* kFlashFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uFlashColor;
uniform vec4 uMainColor;
uniform float uAngle;
uniform float uWidth;
uniform float uLoopTime;
uniform float uInterval;
uniform float uTime;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in float vGrey;
out vec4 fragColor;
)" VOXA_UI_GREY R"(
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    float a = radians(uAngle);
    vec2 dir = vec2(cos(a), sin(a));
    float d = dot(vLocal - vec2(0.5), dir) / (abs(dir.x) + abs(dir.y)) + 0.5;
    float cycle = uLoopTime + uInterval;
    float t = mod(uTime, max(cycle, 0.001));
    float pos = mix(-uWidth * 2.0, 1.0 + uWidth * 2.0, clamp(t / max(uLoopTime, 0.001), 0.0, 1.0));
    float band = 1.0 - smoothstep(0.0, max(uWidth, 0.0001), abs(d - pos));
    if (t > uLoopTime) band = 0.0;
    vec3 lit = base.rgb * mix(vec3(1.0), uMainColor.rgb, uMainColor.a) + uFlashColor.rgb * uFlashColor.a * band;
    fragColor = vec4(Grey(min(lit, vec3(1.0))), base.a);
}
)";

}  // namespace

QuadBatch::QuadBatch() {
    shader_ = Shader::Create("ui", kVertex, kFragment);
    flashShader_ = Shader::Create("ui-flash", kVertex, kFlashFragment);
    gl::GenVertexArrays(1, &vao_);
    // The vertex array records the attribute layout and the index buffer bound below, so Flush
    // only has to bind vao_ to get both back.
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, pos)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl::EnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 in the shader.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, local)));
    gl::EnableVertexAttribArray(4);
    gl::VertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, grey)));
    std::vector<uint16_t> idx;
    idx.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        auto b = uint16_t(q * 4);
        for (uint16_t o : {0, 1, 2, 0, 2, 3}) {
            idx.push_back(uint16_t(b + o));
        }
    }
    // 8192 quads need 32768 vertices: within 16-bit indices.
    gl::GenBuffers(1, &ibo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
                   GL_STATIC_DRAW);
    gl::BindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    if (!gl::Loaded()) {
        return;
    }
    GLuint b[] = {vbo_, ibo_};
    gl::DeleteBuffers(2, b);
    gl::DeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const Viewport& vp, int windowHeight, float timeSeconds) {
    // Passing the height as the bottom puts y = 0 at the top, with positions counted from the
    // viewport's own corner.
    projection_ = glm::ortho(0.0f, float(vp.width), float(vp.height), 0.0f, -1.0f, 1.0f);
    viewport_ = vp;
    windowH_ = windowHeight;
    time_ = timeSeconds;
    drawCalls_ = 0;
    quads_ = 0;
    vertices_.clear();
    texture_ = 0;
    hasFlash_ = false;
    clip_ = {0, 0, -1, -1};
    // The viewport goes into the hash because moving or resizing it changes the picture even when
    // the quads stay the same.
    if (hashOnly_) {
        hash_.Add(vp);
        hash_.Add(windowHeight);
        return;
    }
    // GL counts y from the bottom: in a window 1000 high, a viewport at y 50 and 800 high starts
    // at 150.
    gl::Viewport(vp.x, windowHeight - vp.y - vp.height, vp.width, vp.height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Enable(GL_BLEND);
    // Colour uses plain alpha blending, while the alpha channel adds up coverage: 0.5 over 0.5
    // gives 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void QuadBatch::SetClip(const glm::vec4& rect) {
    if (rect == clip_) {
        return;
    }
    // Flush applies clip_ to the whole batch, so the quads already collected must go out under the
    // old rectangle.
    Flush();
    clip_ = rect;
}

void QuadBatch::Add(GLuint tex, const std::array<glm::vec2, 4>& c, glm::vec2 uv0, glm::vec2 uv1,
                    const glm::vec4& color, const ui::FlashParams* fl, glm::vec2 l0, glm::vec2 l1,
                    bool grey) {
    // Invisible quads leave before the batch test, so they neither break a batch nor count in
    // quads_.
    if (color.a <= 0.0f) {
        return;
    }
    bool wantFlash = fl != nullptr;
    if (tex != texture_ || wantFlash != hasFlash_ || (wantFlash && !(*fl == flash_)) ||
        vertices_.size() >= kMaxQuads * 4) {
        // Must come before the assignments below, since Flush draws the pending quads with the old
        // texture and flash settings.
        Flush();
        texture_ = tex;
        hasFlash_ = wantFlash;
        if (wantFlash) {
            flash_ = *fl;
        }
    }
    uint8_t rgba[4];
    for (int k = 0; k < 4; ++k) {
        rgba[k] = uint8_t(std::lround(std::clamp(color[k], 0.0f, 1.0f) * 255.0f));
    }
    const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    const glm::vec2 locals[4] = {{l0.x, l0.y}, {l1.x, l0.y}, {l1.x, l1.y}, {l0.x, l1.y}};
    for (int k = 0; k < 4; ++k) {
        // Grey travels with the vertex rather than as a uniform, so mixing grey and coloured quads
        // doesn't split a batch.
        Vertex v{c[size_t(k)], uvs[k], {rgba[0], rgba[1], rgba[2], rgba[3]}, locals[k], grey ? 1.0f : 0.0f};
        vertices_.push_back(v);
    }
    ++quads_;
}

void QuadBatch::Flush() {
    if (vertices_.empty() || shader_ == nullptr) {
        vertices_.clear();
        return;
    }
    if (hashOnly_) {
        hash_.Add(texture_);
        hash_.Add(clip_);
        hash_.Add(hasFlash_);
        if (hasFlash_) {
            hash_.Add(flash_);
            // Time counts only for a batch with a sweep; hashing it for the others would make a
            // still screen look changed every frame.
            hash_.Add(time_);
        }
        // The raw bytes can be hashed because Vertex is 32 bytes of floats and colour bytes with
        // no padding between them.
        hash_.Add(vertices_.data(), vertices_.size() * sizeof(Vertex));
        ++drawCalls_;
        vertices_.clear();
        return;
    }
    // Without a flash shader the image is still drawn, just without its sweep.
    Shader* s = hasFlash_ && flashShader_ ? flashShader_.get() : shader_.get();
    s->Use();
    s->Set("uProjection", projection_);
    s->Set("uTexture", 0);
    if (s == flashShader_.get()) {
        // The band's centre runs from -2 x width to 1 + 2 x width, so it starts and ends off the
        // image: width 0.1 goes from -0.2 to 1.2 during loopTime, then stays dark for the
        // interval.
        s->Set("uFlashColor", flash_.flashColor);
        s->Set("uMainColor", flash_.mainColor);
        s->Set("uAngle", flash_.angle);
        s->Set("uWidth", flash_.width);
        s->Set("uLoopTime", flash_.loopTime);
        s->Set("uInterval", flash_.interval);
        s->Set("uTime", time_);
    }
    if (clip_.z >= 0) {
        gl::Enable(GL_SCISSOR_TEST);
        // The clip counts down from the viewport's top, the scissor up from the window's bottom:
        // window 1000, viewport y 50, clip y 100 and height 200 give 1000 - 50 - 100 - 200 = 650.
        gl::Scissor(GLint(std::floor(float(viewport_.x) + clip_.x)),
                    GLint(std::floor(float(windowH_ - viewport_.y) - clip_.y - clip_.w)),
                    GLsizei(std::ceil(clip_.z)), GLsizei(std::ceil(clip_.w)));
    } else {
        gl::Disable(GL_SCISSOR_TEST);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        // The buffer only grows, and starts at no less than a quarter of a full batch, which
        // spares small batches repeated reallocation.
        capacity_ = std::max(bytes, size_t(kMaxQuads) * 4 * sizeof(Vertex) / 4);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    gl::DrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    gl::BindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

void QuadBatch::End() {
    Flush();
    if (hashOnly_) {
        return;
    }
    gl::Disable(GL_SCISSOR_TEST);
}

}  // namespace engine::render
