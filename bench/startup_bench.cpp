// Time from process start to the first drawn frame headless: the GL context,
// the renderer (shaders, fonts), the engine app, one step and one frame read
// back. Printed once; the Google Benchmark run repeats the same in-process.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/app/App.h"
#include "engine/render/Gl.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"

namespace {

// Set during static initialisation, before main, so loading the program itself is not in the
// figure measured from here.
const auto processStart = std::chrono::steady_clock::now();

// Returns -1 when no window can be made, so callers test for a negative value.
double FirstFrameMs() {
    // The final 0 keeps a driver already set in the environment; this must precede the window's
    // creation.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto t0 = std::chrono::steady_clock::now();
    engine::render::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    auto window = engine::render::GlWindow::Create(o);
    if (!window) {
        return -1;
    }
    auto renderer = std::make_unique<engine::render::Renderer>();
    {
        // This scope ends before t1 is taken, so tearing down the app is counted, while the
        // renderer and window go after it.
        engine::App app;
        auto& root = engine::ui::GRoot::Inst();
        root.SetContentScaleFactor(720, 1280);
        root.SetScreenSize(450, 800);
        auto title = std::make_shared<engine::ui::GTextField>();
        title->SetText("开始游戏 Start");
        title->SetSize(600, 100);
        root.AddChild(title);
        app.SetRenderHook([&] { renderer->RenderFrame(&app.GetScene(), &root, 450, 800, 0); });
        app.Step();
        window->ReadPixels();
        // The hook holds references to locals, so it is dropped before they go out of scope.
        app.SetRenderHook(nullptr);
        engine::ui::GRoot::ResetForTests();
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        double ms = FirstFrameMs();
        if (ms < 0) {
            state.SkipWithError("no GL context");
            return;
        }
        // Google Benchmark wants seconds here: 250 ms is passed as 0.25.
        state.SetIterationTime(ms / 1000.0);
    }
}

}  // namespace

BENCHMARK(StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    double first = FirstFrameMs();
    // Read after FirstFrameMs has returned, so it also holds the teardown of renderer and window,
    // which first leaves out.
    double sinceStart =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    std::printf("startup: first frame %.1f ms after process start (window + renderer + step: %.1f ms)\n",
                sinceStart, first);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
