// Frame time of the board on Mesa's software GL at 720 x 1280: 300 and 1000
// tiles (a stacked cube of rounded "Item2" tiles with twelve skins), lit by a
// light with shadows, read back with glFinish so the rasterizer's work is
// counted. Runs headless (SDL's offscreen driver).
//
//   BoardFrame/N    the board turns a little every frame, as under a swipe:
//                   every frame moves every tile, so the shadow map is drawn too
//   BoardAtRest/N   the board holds still, the frame most of a level shows
//
// One frame is drawn before timing starts: the first frame uploads the skins
// and compiles the driver's shader variants, which a level pays once.
// Counters: draws (draw calls of the camera pass), submit_ms (the frame's calls
// on this thread, where software GL sets up every triangle) and finish_ms (the
// wait for its rasterizer threads after that).
//
//   VOXA_BENCH_SHOT=file.png  also writes the last frame of each run there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/render/Gl.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"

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

void RunBoard(benchmark::State& state, bool turning) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::render::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    auto window = engine::render::GlWindow::Create(o);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    auto renderer = std::make_unique<engine::render::Renderer>();
    auto scene = std::make_unique<engine::Scene>();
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
    int tiles = int(state.range(0));
    int side = 1;
    while (side * side * side < tiles) {
        ++side;
    }
    auto& board = scene->Create("board");
    board.GetTransform().SetEulerAngles({-17.206f, -48.641f, 19.314f});
    for (int i = 0; i < tiles; ++i) {
        int x = i % side, y = (i / side) % side, z = i / (side * side);
        auto& go = scene->Create("tile", &board.GetTransform());
        go.GetTransform().SetLocalPosition(glm::vec3(x, y, z) * 1.1f - glm::vec3(float(side - 1) * 0.55f));
        go.GetTransform().SetLocalScale(glm::vec3(1.05f));
        auto& mr = go.AddComponent<engine::MeshRenderer>();
        mr.SetMesh(model);
        mr.GetMaterial().SetMainTexture(skins[size_t(i) % skins.size()]);
    }
    float t = 0;
    renderer->RenderFrame(scene.get(), nullptr, kWidth, kHeight, t);
    engine::gl::Finish();
    double submit = 0, finish = 0;
    for (auto _ : state) {
        if (turning) {
            board.GetTransform().Rotate(glm::vec3(0, 0.5f, 0), engine::Space::World);
        }
        auto t0 = std::chrono::steady_clock::now();
        renderer->RenderFrame(scene.get(), nullptr, kWidth, kHeight, t);
        auto t1 = std::chrono::steady_clock::now();
        engine::gl::Finish();
        auto t2 = std::chrono::steady_clock::now();
        submit += std::chrono::duration<double, std::milli>(t1 - t0).count();
        finish += std::chrono::duration<double, std::milli>(t2 - t1).count();
        t += 1.0f / 60.0f;
    }
    if (const char* shot = std::getenv("VOXA_BENCH_SHOT")) {
        renderer->RenderFrame(scene.get(), nullptr, kWidth, kHeight, t);
        engine::render::PngIo::Write(shot, window->ReadPixels());
    }
    double frames = std::max(1.0, double(state.iterations()));
    state.counters["tiles"] = double(tiles);
    state.counters["draws"] = double(renderer->Scene3d().LastDrawCalls());
    state.counters["submit_ms"] = submit / frames;
    state.counters["finish_ms"] = finish / frames;
    renderer.reset();
    scene.reset();
    window.reset();
}

void BoardFrame(benchmark::State& state) {
    RunBoard(state, true);
}

void BoardAtRest(benchmark::State& state) {
    RunBoard(state, false);
}

}  // namespace

BENCHMARK(BoardFrame)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BoardAtRest)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
