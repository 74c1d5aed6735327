#include "BoardPlayer.h"

#include <algorithm>
#include <map>
#include <random>
#include <unordered_map>

#include "core/bus/MsgBus.h"
#include "core/bus/ObjectPool.h"
#include "engine/app/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "game/board/BoardAnalyzer.h"
#include "game/board/BoardRoot.h"
#include "game/board/BoardShifter.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/board/IPlayWindow.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"

namespace levelcheck {

// The game window as the board and the tray see it: its "_TileCom" holds the seven slots along the
// bottom of the screen, and a triple's shift request reaches the board's shifter.
class CheckerWindow : public game::IPlayWindow {
public:
    explicit CheckerWindow(game::CameraCenter* rig)
        : rig_(rig), tileCom_(std::make_shared<engine::ui::GComponent>()) {
        static constexpr const char* kSlotNames[] = {"0", "1", "2", "3", "4", "5", "6"};
        tileCom_->SetName(game::SlotTray::kTileComName);
        tileCom_->SetPosition(10.0f, 1050.0f);
        tileCom_->SetSize(700.0f, 100.0f);
        for (const char* name : kSlotNames) {
            auto slot = std::make_shared<engine::ui::GComponent>();
            slot->SetName(name);
            slot->SetPosition(50.0f + 100.0f * static_cast<float>(tileCom_->NumChildren()), 50.0f);
            slot->SetSize(90.0f, 90.0f);
            tileCom_->AddChild(slot);
        }
        engine::ui::GRoot::Inst().AddChild(tileCom_);
    }
    ~CheckerWindow() override { tileCom_->RemoveFromParent(); }

    void OnTriples(int32_t, int32_t) override {}
    void AddStarFlight(glm::vec2) override {}
    void ShiftBoard() override {
        if (board != nullptr) {
            board->Shifter().Shift();
        }
    }
    void ShowTip(std::string_view) override {}
    std::shared_ptr<engine::ui::GComponent> TileCom() const override { return tileCom_; }
    game::SlotTray* Tray() const override { return tray; }
    game::CameraCenter* Rig() const override { return rig_; }
    const core::IWindow* ListedWindow() const override { return nullptr; }

    game::BoardRoot* board = nullptr;
    game::SlotTray* tray = nullptr;

private:
    game::CameraCenter* rig_;
    std::shared_ptr<engine::ui::GComponent> tileCom_;
};

namespace {

// One frame of the game, in whole milliseconds: a slow phone's 30 frames a second, which the
// motions, being timed, follow as they would a faster one.
constexpr float kFrameMs = 33.0f;

uint64_t Key(int32_t x, int32_t y, int32_t z) {
    auto part = [](int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) & 0x1FFFFFu); };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

}  // namespace

BoardPlayer::BoardPlayer() {
    engine::Screen::SetSize(720, 1280);
    bus_ = std::make_unique<core::MsgBus>();
    scene_ = std::make_unique<engine::Scene>();
    scene_->Create("main");
    engine::GameObject& rigObject = scene_->Create(game::GameScene::kCameraName);
    rigObject.SetTag("MainCamera");
    rigObject.GetTransform().SetPosition(game::GameScene::CameraPosition());
    rigObject.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
    engine::GameObject& fly = scene_->Create(game::GameScene::kFlyBoxName, &rigObject.GetTransform());
    fly.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
    auto& rig = rigObject.AddComponent<game::CameraCenter>();
    engine::GameObject& root = scene_->Create(game::GameScene::kBoardRootName);
    window_ = std::make_unique<CheckerWindow>(&rig);
    board_ = std::make_unique<game::BoardRoot>(*window_, root.GetTransform());
    tray_ = std::make_unique<game::SlotTray>(*window_);
    window_->board = board_.get();
    window_->tray = tray_.get();
}

BoardPlayer::~BoardPlayer() {
    window_->tray = nullptr;
    window_->board = nullptr;
    tray_.reset();
    board_.reset();
    window_.reset();
    scene_.reset();
    bus_.reset();
}

void BoardPlayer::Frames(int count, bool withBoard) {
    for (int i = 0; i < count; ++i) {
        if (withBoard) {
            board_->Tick(kFrameMs);
        }
        tray_->Tick(kFrameMs);
        // The UI toolkit's clock too: the bursts of vanishing tiles go back to their pool on it.
        engine::ui::GRoot::Inst().Update(kFrameMs / 1000.0f);
    }
}

// Runs frames until no tile is moving: every board tile idle, nothing on its way into the tray,
// nothing shrinking away. False when it never comes to rest. A board at rest is not ticked: its
// tiles' ticks do nothing then, and skipping them keeps the check quick.
bool BoardPlayer::Settle() {
    for (int guard = 0; guard < 2000; ++guard) {
        bool trayMoving = !tray_->Vanishing().empty();
        for (const game::Voxa3DUI* tile : tray_->Tiles()) {
            trayMoving = trayMoving || tile->IsFlying();
        }
        bool boardMoving = board_->DropInPending();
        for (size_t i = 0; i < board_->Count() && !boardMoving; ++i) {
            boardMoving = !board_->Item(i)->IsIdle();
        }
        if (!trayMoving && !boardMoving) {
            // The frame after the last landing is the one that matches.
            Frames(1, false);
            if (tray_->Vanishing().empty()) {
                return true;
            }
            continue;
        }
        Frames(2, boardMoving);
    }
    return false;
}

BoardPlayer::Result BoardPlayer::Play(int32_t level, uint32_t seed) {
    Result result;
    tray_->Clear();
    board_->Clear();
    game::GameState::progress.level = level;
    game::GameState::SetBoardInput(true);
    tray_->ComputeSlots();
    board_->Init();
    Frames(static_cast<int>(game::BoardRoot::DropInSeconds(board_->Count()) * 1000.0f / kFrameMs) + 2, true);
    if (!Settle()) {
        return result;
    }
    for (const game::Voxa3DUI* tile : board_->Tiles()) {
        result.hidden += tile->IsVisible() ? 0 : 1;
    }

    std::mt19937 rng(seed);
    const auto& offsets = game::BoardAnalyzer::NeighbourOffsets();
    std::unordered_map<uint64_t, const game::Voxa3DUI*> at;
    std::map<int32_t, std::vector<game::Voxa3DUI*>> open;
    std::vector<int> uncovers;
    while (!board_->IsEmpty()) {
        if (tray_->Locked()) {
            return result;
        }
        // What the tray holds, by kind.
        std::map<int32_t, int> held;
        for (const game::Voxa3DUI* tile : tray_->Tiles()) {
            ++held[tile->kind];
        }
        const int trayTotal = static_cast<int>(tray_->Tiles().size());
        result.fullestTray = std::max(result.fullestTray, trayTotal);

        at.clear();
        open.clear();
        for (const game::Voxa3DUI* tile : board_->Tiles()) {
            at[Key(tile->pos.x, tile->pos.y, tile->pos.z)] = tile;
        }
        uncovers.assign(board_->Count(), 0);
        for (size_t i = 0; i < board_->Count(); ++i) {
            game::Voxa3DUI* tile = board_->Item(i);
            if (!tile->IsVisible()) {
                continue;
            }
            open[tile->kind].push_back(tile);
            for (const glm::ivec3& o : offsets) {
                auto it = at.find(Key(tile->pos.x + o.x, tile->pos.y + o.y, tile->pos.z + o.z));
                uncovers[i] += it != at.end() && !it->second->IsVisible() ? 1 : 0;
            }
        }
        auto scoreOf = [&](const game::Voxa3DUI* tile) {
            const auto& tiles = board_->Tiles();
            const size_t i = static_cast<size_t>(std::find(tiles.begin(), tiles.end(), tile) - tiles.begin());
            return uncovers[i];
        };
        auto bestOf = [&](const std::vector<game::Voxa3DUI*>& tiles) {
            game::Voxa3DUI* best = tiles[0];
            int bestScore = -1;
            for (game::Voxa3DUI* t : tiles) {
                const int score = scoreOf(t) * 4 + (seed != 0 ? static_cast<int>(rng() % 4) : 0);
                if (score > bestScore) {
                    bestScore = score;
                    best = t;
                }
            }
            return best;
        };
        game::Voxa3DUI* pick = nullptr;
        // 1. Finish a triple the tray has started, the fullest first.
        int bestCount = 0;
        for (const auto& [kind, count] : held) {
            auto it = open.find(kind);
            if (it != open.end() && count + static_cast<int>(it->second.size()) >= 3 &&
                trayTotal + (3 - count) <= game::SlotTray::kSlots && count > bestCount) {
                bestCount = count;
                pick = bestOf(it->second);
            }
        }
        // 2. Start a triple that is all in sight, if the tray has room for it.
        if (pick == nullptr && trayTotal + 3 <= game::SlotTray::kSlots) {
            int bestScore = -1;
            for (const auto& [kind, tiles] : open) {
                if (tiles.size() >= 3) {
                    game::Voxa3DUI* t = bestOf(tiles);
                    const int score = scoreOf(t) * 4 + (seed != 0 ? static_cast<int>(rng() % 3) : 0);
                    if (score > bestScore) {
                        bestScore = score;
                        pick = t;
                    }
                }
            }
        }
        // 3. No triple in reach: dig, preferring kinds the tray already holds and tiles that uncover most.
        if (pick == nullptr) {
            ++result.blindPicks;
            int bestScore = -1;
            for (const auto& [kind, tiles] : open) {
                auto inTray = held.find(kind);
                const int count = inTray == held.end() ? 0 : inTray->second;
                if (trayTotal + 1 >= game::SlotTray::kSlots && count < 2) {
                    continue;  // the seventh tile without a triple loses
                }
                for (game::Voxa3DUI* t : tiles) {
                    const int score =
                        scoreOf(t) * 3 + count * 5 + (seed != 0 ? static_cast<int>(rng() % 3) : 0);
                    if (score > bestScore) {
                        bestScore = score;
                        pick = t;
                    }
                }
            }
        }
        if (pick == nullptr) {
            return result;
        }
        // The road of a tap, as the game window goes it.
        game::Voxa3DUI* taken = board_->PickByTransform(pick->Root());
        if (taken == nullptr) {
            return result;
        }
        ++result.picks;
        tray_->Insert(*taken);
        board_->AfterPick();
        if (!Settle()) {
            return result;
        }
    }
    result.won = !tray_->HasTiles() && !tray_->Locked();
    return result;
}

}  // namespace levelcheck
