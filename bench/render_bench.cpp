// Frame time of the board on Mesa's software GL at 720 x 1280: 300 and 1000
// tiles (a stacked cube of rounded tiles), drawn by the renderer with shadows,
// read back with glFinish so the GPU work is counted. Runs headless.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/render/Gl.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

void BoardFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::render::WindowOptions o;
    o.width = 720;
    o.height = 1280;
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
    cam.SetPixelSize(720, 1280);
    auto& sun = scene->Create("light");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>().SetShadows(engine::LightShadows::Hard);
    auto model = engine::Assets::LoadModel("models/Item2");
    std::vector<std::shared_ptr<engine::Texture>> skins;
    for (int k = 0; k < 12; ++k) {
        auto t = std::make_shared<engine::Texture>();
        t->width = t->height = 64;
        t->pixels.assign(64 * 64 * 4, uint8_t(40 + k * 17));
        skins.push_back(t);
    }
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
    for (auto _ : state) {
        board.GetTransform().Rotate(glm::vec3(0, 0.5f, 0), engine::Space::World);
        renderer->RenderFrame(scene.get(), nullptr, 720, 1280, t);
        engine::gl::Finish();
        t += 1.0f / 60.0f;
    }
    state.counters["tiles"] = double(tiles);
    state.counters["draws"] = double(renderer->Scene3d().LastDrawCalls());
    renderer.reset();
    scene.reset();
    window.reset();
}

}  // namespace

BENCHMARK(BoardFrame)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
