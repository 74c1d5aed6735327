// Frame time of the board on Mesa's software GL at 720 x 1280: 300 and 1000
// tiles (a stacked cube of rounded "Item2" tiles with twelve skins), lit by a
// light with shadows, read back with glFinish so the rasterizer's work is
// counted. Runs headless (SDL's offscreen driver).
//
//   BoardFrame/N    the board turns a little every frame, as under a swipe:
//                   every frame moves every tile, so the shadow map is drawn too
//   BoardAtRest/N   the board holds still, the frame most of a level shows
//
//   TurningVsBare/N the turning board and, in the same process, context and
//                   loop, the bare yardstick (N instanced cubes of 12 triangles
//                   with one texture, the camera moving every frame, one button:
//                   no shadows, bevels or UI tree), one frame of each in turn so
//                   that both see the same load of the machine. Counters
//                   board_ms, bare_ms and ratio (board / bare).
//
// One frame is drawn before timing starts: the first frame uploads the skins
// and compiles the driver's shader variants, which a level pays once.
// Counters: draws (draw calls of the camera pass), submit_ms (the frame's calls
// on this thread, where software GL sets up every triangle), finish_ms (the
// wait for its rasterizer threads after that) and allocs_per_frame (C++ heap
// allocations of one frame: ours, as the driver allocates with malloc).
//
//   VOXA_BENCH_SHOT=file.png  also writes the last frame of each run there.

#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/render/Gl.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// Twelve tile skins: the shipped ones, or plain checks where the assets lack them.
std::vector<std::shared_ptr<const engine::Texture>> Skins() {
    const char* names[] = {"accordion", "airplane",      "alarm_clock", "ambulance", "anchor",      "ant",
                           "apple",     "auto_rickshaw", "avocado",     "axe",       "baby_bottle", "bacon"};
    std::vector<std::shared_ptr<const engine::Texture>> skins;
    for (int k = 0; k < 12; ++k) {
        auto t = engine::Assets::LoadTexture(std::string("skins3/") + names[k]);
        if (!t) {
            auto plain = std::make_shared<engine::Texture>();
            plain->width = plain->height = 64;
            plain->pixels.assign(64 * 64 * 4, 255);
            for (int p = 0; p < 64 * 64; ++p) {
                if (((p % 64) / 8 + (p / 64) / 8) % 2 == 0) {
                    plain->pixels[size_t(p) * 4] = uint8_t(40 + k * 17);
                    plain->pixels[size_t(p) * 4 + 1] = uint8_t(200 - k * 11);
                }
            }
            t = plain;
        }
        skins.push_back(t);
    }
    return skins;
}

// The bare yardstick: what the least program draws for a board. N cubes of 12
// triangles (24 vertices, flattened like a tile) in a pile of layers of 8 x 12,
// nearest layer first, one 4 x 2 atlas texture with mipmaps, instance offsets
// and turns as vertex attributes re-sent every frame, a camera that sways,
// Lambert light in highp, then a button: a coloured quad and a textured one.
class BareBoard {
public:
    bool Init(int n) {
        n_ = n;
        cube_ = engine::render::Shader::Create("bare", R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aInst;
layout(location = 4) in float aTile;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
void main() {
    float c = cos(aInst.w), s = sin(aInst.w);
    mat3 r = mat3(c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c);
    vNormal = r * aNormal;
    vec2 cell = vec2(mod(aTile, 4.0), floor(aTile / 4.0));
    vUv = (cell + aUv) / vec2(4.0, 2.0);
    gl_Position = uViewProj * vec4(r * aPos + aInst.xyz, 1.0);
}
)",
                                               R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
    float d = max(dot(normalize(vNormal), normalize(uLightDir)), 0.0);
    fragColor = vec4(texture(uTex, vUv).rgb * (0.35 + 0.65 * d), 1.0);
}
)");
        ui_ = engine::render::Shader::Create("bare-ui", R"(
layout(location = 0) in vec2 aPos;
uniform vec4 uRect;
out vec2 vUv;
void main() {
    vUv = vec2(aPos.x, 1.0 - aPos.y);
    gl_Position = vec4(uRect.xy + aPos * uRect.zw, 0.0, 1.0);
}
)",
                                             R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uUseTex;
out vec4 fragColor;
void main() { fragColor = uUseTex == 1 ? texture(uTex, vUv) * uColor : uColor; }
)");
        if (!cube_ || !ui_) {
            return false;
        }
        namespace gl = engine::gl;
        const float hx = 0.5f, hy = 0.3f, hz = 0.5f;
        std::vector<float> v;
        std::vector<uint16_t> idx;
        auto face = [&](glm::vec3 nrm, glm::vec3 u, glm::vec3 w) {
            glm::vec3 c = nrm * glm::vec3(hx, hy, hz);
            auto b = uint16_t(v.size() / 8);
            glm::vec3 corners[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
            const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int i = 0; i < 4; ++i) {
                v.insert(v.end(), {corners[i].x, corners[i].y, corners[i].z, nrm.x, nrm.y, nrm.z, uvs[i][0],
                                   uvs[i][1]});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) {
                idx.push_back(uint16_t(b + k));
            }
        };
        face({0, 1, 0}, {hx, 0, 0}, {0, 0, -hz});
        face({0, -1, 0}, {hx, 0, 0}, {0, 0, hz});
        face({0, 0, 1}, {hx, 0, 0}, {0, hy, 0});
        face({0, 0, -1}, {-hx, 0, 0}, {0, hy, 0});
        face({1, 0, 0}, {0, 0, -hz}, {0, hy, 0});
        face({-1, 0, 0}, {0, 0, hz}, {0, hy, 0});
        gl::GenVertexArrays(1, &cubeVao_);
        gl::BindVertexArray(cubeVao_);
        GLuint bufs[3];
        gl::GenBuffers(3, bufs);
        vbo_ = bufs[0];
        ibo_ = bufs[1];
        instVbo_ = bufs[2];
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        auto attrib = [](GLuint loc, int count, int stride, size_t offset) {
            gl::EnableVertexAttribArray(loc);
            gl::VertexAttribPointer(loc, count, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offset));
        };
        attrib(0, 3, 32, 0);
        attrib(1, 3, 32, 12);
        attrib(2, 2, 32, 24);
        uint32_t rng = 12345u;
        auto rnd = [&]() {
            rng = rng * 1664525u + 1013904223u;
            return float(rng >> 8) / 16777216.0f;
        };
        std::vector<float> ordered;
        for (int i = 0; i < n; ++i) {
            int layer = i / 96, r = i % 96, gx = r % 8, gz = r / 8;
            float off = (layer % 2) != 0 ? 0.5f : 0.0f;
            ordered.insert(ordered.end(), {(float(gx) - 3.5f + off) * 1.08f, float(layer) * 0.62f,
                                           (float(gz) - 5.5f + off) * 1.08f, (rnd() - 0.5f) * 0.15f,
                                           float(int(rnd() * 8) % 8)});
        }
        for (int i = n - 1; i >= 0; --i) {  // the top layer first
            inst_.insert(inst_.end(), ordered.begin() + i * 5, ordered.begin() + i * 5 + 5);
        }
        gl::BindBuffer(GL_ARRAY_BUFFER, instVbo_);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(inst_.size() * 4), inst_.data(), GL_DYNAMIC_DRAW);
        attrib(3, 4, 20, 0);
        gl::VertexAttribDivisor(3, 1);
        attrib(4, 1, 20, 16);
        gl::VertexAttribDivisor(4, 1);
        gl::GenVertexArrays(1, &uiVao_);
        gl::BindVertexArray(uiVao_);
        const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
        gl::GenBuffers(1, &quadVbo_);
        gl::BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        attrib(0, 2, 8, 0);
        gl::BindVertexArray(0);
        // Eight cells of 128 pixels: a coloured border round an ivory face.
        const int w = 512, h = 256;
        std::vector<uint8_t> px(size_t(w) * h * 4, 255);
        const uint8_t cols[8][3] = {{230, 80, 80},  {90, 170, 90},  {80, 120, 220}, {230, 180, 60},
                                    {170, 90, 200}, {60, 190, 190}, {240, 130, 60}, {120, 120, 120}};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int cx = x % 128, cy = y % 128, cell = (y / 128) * 4 + x / 128;
                bool border = cx < 6 || cy < 6 || cx >= 122 || cy >= 122;
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = border ? cols[cell][0] : 250;
                p[1] = border ? cols[cell][1] : 246;
                p[2] = border ? cols[cell][2] : 232;
            }
        }
        gl::GenTextures(1, &atlas_);
        gl::BindTexture(GL_TEXTURE_2D, atlas_);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::GenerateMipmap(GL_TEXTURE_2D);
        return true;
    }

    ~BareBoard() {
        namespace gl = engine::gl;
        if (!gl::Loaded()) {
            return;
        }
        GLuint bufs[] = {vbo_, ibo_, instVbo_, quadVbo_};
        gl::DeleteBuffers(4, bufs);
        GLuint vaos[] = {cubeVao_, uiVao_};
        gl::DeleteVertexArrays(2, vaos);
        gl::DeleteTextures(1, &atlas_);
    }

    void Render(int frame) {
        namespace gl = engine::gl;
        gl::Disable(GL_SCISSOR_TEST);
        gl::Viewport(0, 0, kWidth, kHeight);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(0.16f, 0.22f, 0.30f, 1.0f);
        gl::ClearDepthf(1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::FrontFace(GL_CCW);
        gl::Disable(GL_BLEND);
        float ang = 0.15f * std::sin(float(frame) * 0.03f);
        glm::vec3 eye(22.0f * std::sin(ang), 20.0f, 11.0f * std::cos(ang));
        glm::mat4 vp = glm::perspective(glm::radians(45.0f), float(kWidth) / float(kHeight), 0.5f, 100.0f) *
                       glm::lookAt(eye, glm::vec3(0, 1.5f, 0.5f), glm::vec3(0, 1, 0));
        inst_[3] = 0.1f * std::sin(float(frame) * 0.1f);
        gl::BindBuffer(GL_ARRAY_BUFFER, instVbo_);
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(inst_.size() * 4), inst_.data());
        cube_->Use();
        cube_->Set("uViewProj", vp);
        cube_->Set("uLightDir", glm::vec3(0.4f, 1.0f, 0.6f));
        cube_->Set("uTex", 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, atlas_);
        gl::BindVertexArray(cubeVao_);
        gl::DrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, n_);
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_CULL_FACE);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ui_->Use();
        gl::BindVertexArray(uiVao_);
        ui_->Set("uUseTex", 0);
        ui_->Set("uRect", glm::vec4(-0.36f, -0.875f, 0.72f, 0.13f));
        ui_->Set("uColor", glm::vec4(0.85f, 0.35f, 0.15f, 0.92f));
        gl::DrawArrays(GL_TRIANGLES, 0, 6);
        ui_->Set("uUseTex", 1);
        ui_->Set("uTex", 0);
        ui_->Set("uRect", glm::vec4(-0.3f, -0.85f, 0.6f, 0.08f));
        ui_->Set("uColor", glm::vec4(1.0f));
        gl::DrawArrays(GL_TRIANGLES, 0, 6);
        gl::BindVertexArray(0);
        gl::Disable(GL_BLEND);
        gl::FrontFace(GL_CCW);
    }

private:
    int n_ = 0;
    std::unique_ptr<engine::render::Shader> cube_, ui_;
    GLuint cubeVao_ = 0, uiVao_ = 0, vbo_ = 0, ibo_ = 0, instVbo_ = 0, quadVbo_ = 0, atlas_ = 0;
    std::vector<float> inst_;
};

// The game's board: a cube of tiles turned as the board root stands in a level.
struct BoardScene {
    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* board = nullptr;

    explicit BoardScene(int tiles) : scene(std::make_unique<engine::Scene>()) {
        auto& camObj = scene->Create("GameCamera");
        camObj.SetTag("MainCamera");
        camObj.GetTransform().SetPosition({0, 0, -22});
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.SetFieldOfView(50);
        cam.SetPixelSize(kWidth, kHeight);
        auto& sun = scene->Create("light");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>().SetShadows(engine::LightShadows::Hard);
        auto model = engine::Assets::LoadModel("models/Item2");
        auto skins = Skins();
        int side = 1;
        while (side * side * side < tiles) {
            ++side;
        }
        board = &scene->Create("board");
        board->GetTransform().SetEulerAngles({-17.206f, -48.641f, 19.314f});
        for (int i = 0; i < tiles; ++i) {
            int x = i % side, y = (i / side) % side, z = i / (side * side);
            auto& go = scene->Create("tile", &board->GetTransform());
            go.GetTransform().SetLocalPosition(glm::vec3(x, y, z) * 1.1f -
                                               glm::vec3(float(side - 1) * 0.55f));
            go.GetTransform().SetLocalScale(glm::vec3(1.05f));
            auto& mr = go.AddComponent<engine::MeshRenderer>();
            mr.SetMesh(model);
            mr.GetMaterial().SetMainTexture(skins[size_t(i) % skins.size()]);
        }
    }
    void Turn() { board->GetTransform().Rotate(glm::vec3(0, 0.5f, 0), engine::Space::World); }
};

std::unique_ptr<engine::render::GlWindow> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::render::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    return engine::render::GlWindow::Create(o);
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) {
        sum += x;
    }
    return v.empty() ? 0 : sum / double(v.size());
}

void RunBoard(benchmark::State& state, bool turning) {
    auto window = OpenWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    auto renderer = std::make_unique<engine::render::Renderer>();
    int tiles = int(state.range(0));
    BoardScene board(tiles);
    float t = 0;
    renderer->RenderFrame(board.scene.get(), nullptr, kWidth, kHeight, t);
    engine::gl::Finish();
    // A few turning frames first: the driver compiles the variants a turn needs
    // (the shadow map drawn again, the picture forgotten) once.
    for (int f = 0; turning && f < 24; ++f) {
        board.Turn();
        renderer->RenderFrame(board.scene.get(), nullptr, kWidth, kHeight, t);
        engine::gl::Finish();
    }
    double submit = 0, finish = 0;
    long allocs = 0;
    for (auto _ : state) {
        if (turning) {
            board.Turn();
        }
        long a0 = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        renderer->RenderFrame(board.scene.get(), nullptr, kWidth, kHeight, t);
        allocs += bench::Allocations() - a0;
        submit += MsSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        engine::gl::Finish();
        finish += MsSince(t1);
        t += 1.0f / 60.0f;
    }
    if (const char* shot = std::getenv("VOXA_BENCH_SHOT")) {
        if (turning) {  // the picture of a turning frame, its shadow map read through the turn
            board.Turn();
        }
        renderer->RenderFrame(board.scene.get(), nullptr, kWidth, kHeight, t);
        engine::render::PngIo::Write(shot, window->ReadPixels());
    }
    double frames = std::max(1.0, double(state.iterations()));
    state.counters["tiles"] = double(tiles);
    state.counters["draws"] = double(renderer->Scene3d().LastDrawCalls());
    state.counters["submit_ms"] = submit / frames;
    state.counters["finish_ms"] = finish / frames;
    state.counters["allocs_per_frame"] = double(allocs) / frames;
    renderer.reset();
    window.reset();
}

void BoardFrame(benchmark::State& state) {
    RunBoard(state, true);
}

void BoardAtRest(benchmark::State& state) {
    RunBoard(state, false);
}

// One bare frame and one turning board frame in turn, each finished before the
// other starts; the counters are means over the run (the turning board draws
// its shadow map again every few frames: a median would leave those out).
void TurningVsBare(benchmark::State& state) {
    auto window = OpenWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    int tiles = int(state.range(0));
    auto bare = std::make_unique<BareBoard>();
    if (!bare->Init(tiles)) {
        state.SkipWithError("the bare scene's shaders do not build");
        return;
    }
    auto renderer = std::make_unique<engine::render::Renderer>();
    BoardScene board(tiles);
    for (int f = 0; f < 3; ++f) {
        bare->Render(f);
        board.Turn();
        renderer->RenderFrame(board.scene.get(), nullptr, kWidth, kHeight, 0);
        engine::gl::Finish();
    }
    std::vector<double> boardMs, bareMs;
    int frame = 3;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bare->Render(frame++);
        engine::gl::Finish();
        bareMs.push_back(MsSince(t0));
        board.Turn();
        auto t1 = std::chrono::steady_clock::now();
        renderer->RenderFrame(board.scene.get(), nullptr, kWidth, kHeight, 0);
        engine::gl::Finish();
        boardMs.push_back(MsSince(t1));
    }
    double b = Mean(boardMs), y = Mean(bareMs);
    state.counters["tiles"] = double(tiles);
    state.counters["board_ms"] = b;
    state.counters["bare_ms"] = y;
    state.counters["ratio"] = y > 0 ? b / y : 0;
    bare.reset();
    renderer.reset();
    window.reset();
}

// The board at rest under a HUD (a panel and a few texts, one of them a
// counter that changes every tenth frame), drawn as the shell draws: only a
// frame that changed anything. Counters: drawn (share of frames drawn) and
// allocs_per_frame.
void StillScreenWithHud(benchmark::State& state) {
    auto window = OpenWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    auto renderer = std::make_unique<engine::render::Renderer>();
    BoardScene board(int(state.range(0)));
    auto& root = engine::ui::GRoot::Inst();
    root.SetContentScaleFactor(720, 1280);
    root.SetScreenSize(kWidth, kHeight);
    auto panel = std::make_shared<engine::ui::GImage>();
    panel->SetUrl("UI/images/panel");
    panel->SetPosition(40, 40);
    panel->SetSize(640, 160);
    root.AddChild(panel);
    std::vector<std::shared_ptr<engine::ui::GTextField>> texts;
    for (const char* line : {"关卡 12", "Level 12", "00:59"}) {
        auto t = std::make_shared<engine::ui::GTextField>();
        t->SetText(line);
        t->SetFontSize(48);
        t->SetPosition(60, 60.0f + 60.0f * float(texts.size()));
        t->SetSize(600, 60);
        root.AddChild(t);
        texts.push_back(t);
    }
    const char* counts[] = {"00:59", "00:58"};
    for (int f = 0; f < 24; ++f) {  // both texts laid out and their glyphs cached once
        texts.back()->SetText(counts[f % 2]);
        renderer->RenderFrameIfChanged(board.scene.get(), &root, kWidth, kHeight, 0);
    }
    engine::gl::Finish();
    long allocs = 0;
    int frame = 0, drawn = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) {
            texts.back()->SetText(counts[(frame / 10) % 2]);
        }
        long a0 = bench::Allocations();
        drawn += renderer->RenderFrameIfChanged(board.scene.get(), &root, kWidth, kHeight, 0) ? 1 : 0;
        allocs += bench::Allocations() - a0;
        engine::gl::Finish();
    }
    double frames = std::max(1.0, double(state.iterations()));
    state.counters["drawn"] = double(drawn) / frames;
    state.counters["allocs_per_frame"] = double(allocs) / frames;
    engine::ui::GRoot::ResetForTests();
    renderer.reset();
    window.reset();
}

}  // namespace

BENCHMARK(StillScreenWithHud)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BoardFrame)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BoardAtRest)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(TurningVsBare)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
