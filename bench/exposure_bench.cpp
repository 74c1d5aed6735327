// The board's exposure questions: which tiles are buried (after every pick) and
// which triple can still be reached. Each is timed through the board's grid index
// and, for comparison, by the plain scan of the tile list that the index replaces
// (the literal rule: 18 look-ups in the tile list per tile).
//
// AgainstLiteral/N plays a pick sequence on a block of N tiles, asks both after
// every pick, checks that they agree on every tile and on the triple, and reports
// `agree` (1 when every answer matched), `literal_us` and `index_us` (the time of
// all the answers of one sequence) and `ratio` (literal time / index time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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
#include "game/board/BoardAnalyzer.h"
#include "game/board/BoardRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/board/IPlayWindow.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"

namespace {

// A game window that asks for nothing and has no tray; it knows the scene's rig.
class QuietWindow : public game::IPlayWindow {
public:
    void OnTriples(int32_t, int32_t) override {}
    void AddStarFlight(glm::vec2) override {}
    void ShiftBoard() override {}
    void ShowTip(std::string_view) override {}
    std::shared_ptr<engine::ui::GComponent> TileCom() const override { return nullptr; }
    game::SlotTray* Tray() const override { return nullptr; }
    game::CameraCenter* Rig() const override { return rig; }
    const core::IWindow* ListedWindow() const override { return nullptr; }

    game::CameraCenter* rig = nullptr;
};

// The game scene's rig and board root, the shipped tables, and the largest
// shipped level built and landed.
struct World {
    // pairsOnly: the level's kinds are replaced so that every kind stands on two
    // tiles: no triple is reachable and the search has to look at everything.
    // blockTiles > 0: a generated block of that many tiles (kinds in threes) instead of the level.
    explicit World(bool pairsOnly = false, int blockTiles = 0) {
        engine::Log::SetStderr(false);
        core::PlayerPrefsMgr::SetStore(&store);
        engine::Screen::SetSize(720, 1280);
        scene = std::make_unique<engine::Scene>();
        scene->Create("main");
        engine::GameObject& rig = scene->Create(game::GameScene::kCameraName);
        rig.SetTag("MainCamera");
        rig.GetTransform().SetPosition(game::GameScene::CameraPosition());
        rig.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
        window.rig = &rig.AddComponent<game::CameraCenter>();
        engine::GameObject& root = scene->Create(game::GameScene::kBoardRootName);
        root.GetTransform().SetEulerAngles(game::GameScene::BoardStartAngles());

        if (blockTiles > 0) {
            SetBlock(blockTiles);
        } else {
            level = LargestLevel();
            game::LayoutLoader().Load(level);
        }
        if (pairsOnly) {
            for (size_t i = 0; i < game::GameState::play.layout.size(); ++i) {
                game::GameState::play.layout[i].value = 1 + static_cast<int32_t>(i / 2);
            }
        }
        board = std::make_unique<game::BoardRoot>(window);
        board->Init();
        const float ms = game::BoardRoot::DropInSeconds(board->Count()) * 1000.0f + 100.0f;
        for (float t = 0.0f; t < ms; t += 10.0f) {
            board->Tick(10.0f);
        }
    }
    ~World() {
        board.reset();
        core::ObjectPool::Instance().ResetForTests();
        scene.reset();
        core::PlayerPrefsMgr::SetStore(nullptr);
        engine::Log::SetStderr(true);
    }

    static int32_t LargestLevel() {
        int32_t best = 1;
        size_t most = 0;
        if (const auto* rows = core::LevelTable::Instance().All()) {
            for (const auto& row : *rows) {
                if (game::LayoutLoader().Load(row.ID) && game::GameState::play.layout.size() > most) {
                    most = game::GameState::play.layout.size();
                    best = row.ID;
                }
            }
        }
        return best;
    }

    // A box of grid points filled row by row until it holds n tiles, centred as the loader would.
    static void SetBlock(int n) {
        const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(n))));
        std::vector<game::PVec> layout;
        for (int i = 0; i < n; ++i) {
            const int x = i % side, y = (i / side) % side, z = i / (side * side);
            layout.emplace_back(x, y, z, 1 + (i / 3) % 20);
        }
        game::GameState::play = {};
        game::GameState::play.layout = std::move(layout);
        game::GameState::play.SetBounds(game::LayoutLoader::ComputeBounds(game::GameState::play.layout));
    }

    // Builds the board again and lands it.
    void Rebuild() {
        board->Clear();
        board->Init();
        const float ms = game::BoardRoot::DropInSeconds(board->Count()) * 1000.0f + 100.0f;
        for (float t = 0.0f; t < ms; t += 10.0f) {
            board->Tick(10.0f);
        }
    }

    // Takes every n-th tile off the board (a board part-way through the level).
    void Thin(size_t n) {
        std::vector<game::Voxa3DUI*> taken;
        for (size_t i = 0; i < board->Count(); i += n) {
            taken.push_back(board->Item(i));
        }
        for (game::Voxa3DUI* tile : taken) {
            board->Take(*tile);
            core::ObjectPool::Instance().Release(tile);
        }
    }

    engine::MemoryPrefStore store;
    core::MsgBus bus;
    std::unique_ptr<engine::Scene> scene;
    QuietWindow window;
    std::unique_ptr<game::BoardRoot> board;
    int32_t level = 0;
};

void Label(benchmark::State& state, const World& world) {
    state.counters["tiles"] = static_cast<double>(world.board->Count());
    state.SetLabel("level " + std::to_string(world.level));
}

// The exposure of every tile, as after each pick (state.range(0) = 1: full board;
// 3: every third tile taken).
void UpdateVisibility(benchmark::State& state) {
    World world;
    if (state.range(0) > 1) {
        world.Thin(static_cast<size_t>(state.range(0)));
    }
    for (auto _ : state) {
        world.board->Analyzer().UpdateVisibility();
    }
    Label(state, world);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.board->Count()));
}

void ScanVisibility(benchmark::State& state) {
    World world;
    if (state.range(0) > 1) {
        world.Thin(static_cast<size_t>(state.range(0)));
    }
    std::vector<bool> visible;
    for (auto _ : state) {
        game::BoardAnalyzer::ScanVisibility(world.board->Tiles(), visible);
        benchmark::ClobberMemory();
    }
    Label(state, world);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.board->Count()));
}

// The reachable-triple search that follows every pick (state.range(0) = 0: the
// level's kinds, where a triple turns up early; 1: pairs only, none to find).
void FindTriple(benchmark::State& state) {
    World world(state.range(0) == 1);
    world.board->Analyzer().UpdateVisibility();
    bool none = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.board->Analyzer().FindTriple(none));
    }
    Label(state, world);
}

void ScanFindTriple(benchmark::State& state) {
    World world(state.range(0) == 1);
    world.board->Analyzer().UpdateVisibility();
    const std::vector<game::Voxa3DUI*> tray;
    std::vector<game::Voxa3DUI*> found;
    bool none = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            game::BoardAnalyzer::ScanFindTriple(world.board->Tiles(), tray, found, none));
    }
    Label(state, world);
}

// A whole pick as the board does it: off the board, exposure, the on-screen
// check and the triple search. The tile is put back untimed.
void PickAndCheck(benchmark::State& state) {
    World world;
    world.board->Analyzer().UpdateVisibility();
    size_t next = 0;
    for (auto _ : state) {
        game::Voxa3DUI* tile = world.board->Item(next % world.board->Count());
        world.board->Take(*tile);
        world.board->AfterPick();
        state.PauseTiming();
        world.board->Add(*tile);
        next += 7;
        state.ResumeTiming();
    }
    Label(state, world);
}

// A pick sequence on a block of state.range(0) tiles: after every pick, both the
// index and the literal scan say which tiles are buried and which triple can be
// reached; they must agree on every tile.
void AgainstLiteral(benchmark::State& state) {
    World world(false, static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration literal{}, index{};
    bool agree = true;
    std::vector<bool> visible;
    std::vector<game::Voxa3DUI*> found;
    const std::vector<game::Voxa3DUI*> tray;
    int64_t answers = 0;
    for (auto _ : state) {
        world.Rebuild();
        // A third of the board, always the first shown tile in board order.
        const size_t picks = world.board->Count() / 3;
        for (size_t p = 0; p < picks; ++p) {
            game::Voxa3DUI* next = nullptr;
            for (game::Voxa3DUI* tile : world.board->Tiles()) {
                if (tile->IsVisible()) {
                    next = tile;
                    break;
                }
            }
            if (next == nullptr) {
                break;
            }
            world.board->Take(*next);
            core::ObjectPool::Instance().Release(next);

            const auto t0 = Clock::now();
            world.board->Analyzer().UpdateVisibility();
            bool indexNone = false;
            const bool indexFound = world.board->Analyzer().FindTriple(indexNone);
            const auto t1 = Clock::now();
            game::BoardAnalyzer::ScanVisibility(world.board->Tiles(), visible);
            bool scanNone = false;
            const bool scanFound =
                game::BoardAnalyzer::ScanFindTriple(world.board->Tiles(), tray, found, scanNone);
            const auto t2 = Clock::now();
            index += t1 - t0;
            literal += t2 - t1;
            ++answers;

            for (size_t i = 0; i < world.board->Count(); ++i) {
                agree = agree && visible[i] == world.board->Item(i)->IsVisible();
            }
            agree =
                agree && indexFound == scanFound && (!indexFound || found == world.board->Analyzer().Found());
        }
    }
    const double literalUs = std::chrono::duration<double, std::micro>(literal).count();
    const double indexUs = std::chrono::duration<double, std::micro>(index).count();
    const double runs = static_cast<double>(state.iterations());
    state.counters["tiles"] = static_cast<double>(state.range(0));
    state.counters["agree"] = agree ? 1.0 : 0.0;
    state.counters["literal_us"] = literalUs / runs;
    state.counters["index_us"] = indexUs / runs;
    state.counters["ratio"] = indexUs > 0.0 ? literalUs / indexUs : 0.0;
    state.counters["answers"] = static_cast<double>(answers) / runs;
}

}  // namespace

BENCHMARK(AgainstLiteral)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateVisibility)->Arg(1)->Arg(3);
BENCHMARK(ScanVisibility)->Arg(1)->Arg(3);
BENCHMARK(FindTriple)->Arg(0)->Arg(1);
BENCHMARK(ScanFindTriple)->Arg(0)->Arg(1);
BENCHMARK(PickAndCheck);

BENCHMARK_MAIN();
