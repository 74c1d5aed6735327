// One logic frame of play on the largest shipped level: the board's tiles
// ticked, the tray's tiles flying, spinning, matching and shrinking, the slot
// markers spinning; a tap every few frames takes the next tile of a reachable
// triple off the board (pick, exposure, triple search) and sends it to the tray.
// When the board runs empty it is built again outside the timing.

#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgBus.h"
#include "core/bus/ObjectPool.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/LevelTable.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "game/board/BoardAnalyzer.h"
#include "game/board/BoardRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/board/IPlayWindow.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"

namespace {

// The size of the level in play: a 300-tile board.
constexpr size_t kTiles = 300;

constexpr float kFrameMs = 1000.0f / 60.0f;
constexpr const char* kSlotNames[] = {"0", "1", "2", "3", "4", "5", "6"};

// The game window as far as the board and the tray use it: a "_TileCom" with
// seven slots along the bottom, and the shift request passed to the board.
class BenchWindow : public game::IPlayWindow {
public:
    BenchWindow() : tileCom_(std::make_shared<engine::ui::GComponent>()) {
        tileCom_->SetPosition(10.0f, 1050.0f);
        tileCom_->SetSize(700.0f, 100.0f);
        for (int i = 0; i < game::SlotTray::kSlots; ++i) {
            auto slot = std::make_shared<engine::ui::GComponent>();
            slot->SetName(kSlotNames[i]);
            slot->SetPosition(50.0f + 100.0f * static_cast<float>(i), 50.0f);
            tileCom_->AddChild(slot);
        }
    }
    void OnTriples(int32_t count, int32_t) override { triples += count; }
    void AddStarFlight(glm::vec2) override { ++stars; }
    void ShiftBoard() override {
        if (board != nullptr) {
            board->Shifter().Shift();
        }
    }
    void ShowTip(std::string_view) override {}
    std::shared_ptr<engine::ui::GComponent> TileCom() const override { return tileCom_; }
    game::SlotTray* Tray() const override { return tray; }
    game::CameraCenter* Rig() const override { return rig; }
    const core::IWindow* ListedWindow() const override { return nullptr; }

    game::BoardRoot* board = nullptr;
    game::SlotTray* tray = nullptr;
    game::CameraCenter* rig = nullptr;
    int64_t triples = 0;
    int64_t stars = 0;

private:
    std::shared_ptr<engine::ui::GComponent> tileCom_;
};

struct World {
    World() {
        engine::Log::SetStderr(false);
        core::PlayerPrefsMgr::SetStore(&store);
        engine::Screen::SetSize(720, 1280);
        scene = std::make_unique<engine::Scene>();
        scene->Create("main");
        engine::GameObject& rig = scene->Create(game::GameScene::kCameraName);
        rig.SetTag("MainCamera");
        rig.GetTransform().SetPosition(game::GameScene::CameraPosition());
        rig.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
        engine::GameObject& fly = scene->Create(game::GameScene::kFlyBoxName, &rig.GetTransform());
        fly.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
        window.rig = &rig.AddComponent<game::CameraCenter>();
        engine::GameObject& root = scene->Create(game::GameScene::kBoardRootName);
        root.GetTransform().SetEulerAngles(game::GameScene::BoardStartAngles());

        level = LevelNear(kTiles);
        board = std::make_unique<game::BoardRoot>(window);
        tray = std::make_unique<game::SlotTray>(window);
        window.board = board.get();
        window.tray = tray.get();
        Rebuild();
    }
    ~World() {
        window.board = nullptr;
        window.tray = nullptr;
        tray.reset();
        board.reset();
        core::ObjectPool::Instance().ResetForTests();
        scene.reset();
        engine::ui::GRoot::ResetForTests();
        core::PlayerPrefsMgr::SetStore(nullptr);
        engine::Log::SetStderr(true);
    }

    // The shipped level whose layout holds the number of tiles nearest to n.
    static int32_t LevelNear(size_t n) {
        int32_t best = 1;
        size_t bestGap = static_cast<size_t>(-1);
        if (const auto* rows = core::LevelTable::Instance().All()) {
            for (const auto& row : *rows) {
                if (!game::LayoutLoader().Load(row.ID)) {
                    continue;
                }
                const size_t size = game::GameState::play.layout.size();
                const size_t gap = size > n ? size - n : n - size;
                if (gap < bestGap) {
                    bestGap = gap;
                    best = row.ID;
                }
            }
        }
        return best;
    }

    // The level from the start, landed.
    void Rebuild() {
        tray->Clear();
        board->Clear();
        queue.clear();
        game::LayoutLoader().Load(level);
        board->Init();
        const float ms = game::BoardRoot::DropInSeconds(board->Count()) * 1000.0f + 100.0f;
        for (float t = 0.0f; t < ms; t += 10.0f) {
            board->Tick(10.0f);
        }
    }

    // A tap on the next tile of a reachable triple, as the game window handles it.
    void Tap() {
        while (!queue.empty() && std::find(board->Tiles().begin(), board->Tiles().end(), queue.front()) ==
                                     board->Tiles().end()) {
            queue.pop_front();
        }
        if (queue.empty()) {
            bool none = false;
            if (!board->Analyzer().FindTriple(none)) {
                return;
            }
            for (game::Voxa3DUI* t : board->Analyzer().Found()) {
                if (std::find(board->Tiles().begin(), board->Tiles().end(), t) != board->Tiles().end()) {
                    queue.push_back(t);
                }
            }
        }
        if (queue.empty() || tray->Locked()) {
            return;
        }
        game::Voxa3DUI* tile = board->PickByTransform(queue.front()->Root());
        if (tile == nullptr) {
            return;
        }
        queue.pop_front();
        tray->Insert(*tile);
        board->AfterPick();
        ++taps;
    }

    // One frame, with a tap first when asked.
    void Frame(bool withTap) {
        if (withTap) {
            Tap();
        }
        board->Tick(kFrameMs);
        tray->Tick(kFrameMs);
        window.rig->SpinMarkers(kFrameMs);
        // The UI toolkit's step, as every game frame has it: its timers send the bursts of
        // vanished tiles back to their pool, so later bursts reuse them.
        engine::ui::GRoot::Inst().Update(kFrameMs / 1000.0f);
    }

    bool Stuck() const {
        return (board->IsEmpty() && !tray->HasTiles() && tray->Vanishing().empty()) || tray->Locked();
    }

    engine::MemoryPrefStore store;
    core::MsgBus bus;
    std::unique_ptr<engine::Scene> scene;
    BenchWindow window;
    std::unique_ptr<game::BoardRoot> board;
    std::unique_ptr<game::SlotTray> tray;
    std::deque<game::Voxa3DUI*> queue;
    int32_t level = 0;
    int64_t taps = 0;
};

// state.range(0): frames between two taps (6 at 60 frames per second is a brisk player).
void LogicFrame(benchmark::State& state) {
    World world;
    const int64_t every = state.range(0);
    int64_t frame = 0;
    int64_t flying = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::Allocations();
        world.Frame(frame % every == 0);
        allocations += bench::Allocations() - before;
        ++frame;
        if (world.Stuck() || (world.board->IsEmpty() && !world.tray->HasTiles())) {
            state.PauseTiming();
            world.Rebuild();
            state.ResumeTiming();
        }
        for (const game::Voxa3DUI* t : world.tray->Tiles()) {
            flying += t->IsFlying() ? 1 : 0;
        }
    }
    state.counters["taps"] =
        benchmark::Counter(static_cast<double>(world.taps), benchmark::Counter::kAvgIterations);
    state.counters["triples"] =
        benchmark::Counter(static_cast<double>(world.window.triples), benchmark::Counter::kAvgIterations);
    state.counters["flying"] =
        benchmark::Counter(static_cast<double>(flying), benchmark::Counter::kAvgIterations);
    state.counters["tiles"] = static_cast<double>(game::GameState::play.layout.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetLabel("level " + std::to_string(world.level));
}

// A frame with a tap in it: the slowest frame of play.
void TapFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.Frame(true);
        state.PauseTiming();
        // The frames between two taps, untimed, so that the tray keeps up.
        for (int i = 0; i < 5; ++i) {
            world.Frame(false);
        }
        if (world.Stuck() || (world.board->IsEmpty() && !world.tray->HasTiles())) {
            world.Rebuild();
        }
        state.ResumeTiming();
    }
    state.counters["taps"] =
        benchmark::Counter(static_cast<double>(world.taps), benchmark::Counter::kAvgIterations);
    state.SetLabel("level " + std::to_string(world.level));
}

}  // namespace

BENCHMARK(LogicFrame)->Arg(6)->Arg(30);
BENCHMARK(TapFrame);

BENCHMARK_MAIN();
