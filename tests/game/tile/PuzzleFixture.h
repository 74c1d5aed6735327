#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/ObjectPool.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/board/IPlayWindow.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"
#include "support/BusSpy.h"
#include "support/ShippedContentFixture.h"

namespace test {

// The game window as the board and the tray see it: it records what they ask of
// it, and its "_TileCom" holds the seven slot children 100 UI units apart along
// the bottom of the screen.
class FakePlayWindow : public game::IPlayWindow {
public:
    static constexpr const char* kSlotNames[] = {"0", "1", "2", "3", "4", "5", "6"};

    struct Triples {
        int32_t count;
        int32_t kind;
    };

    FakePlayWindow() : tileCom_(std::make_shared<engine::ui::GComponent>()) {
        tileCom_->SetName("_TileCom");
        tileCom_->SetPosition(10.0f, 1050.0f);
        tileCom_->SetSize(700.0f, 100.0f);
        for (int i = 0; i < 7; ++i) {
            auto slot = std::make_shared<engine::ui::GComponent>();
            slot->SetName(kSlotNames[i]);
            slot->SetPosition(50.0f + 100.0f * static_cast<float>(i), 50.0f);
            slot->SetSize(90.0f, 90.0f);
            tileCom_->AddChild(slot);
        }
        engine::ui::GRoot::Inst().AddChild(tileCom_);
    }

    void OnTriples(int32_t count, int32_t kind) override { triples.push_back({count, kind}); }
    void AddStarFlight(glm::vec2 from) override { stars.push_back(from); }
    void ShiftBoard() override {
        ++shifts;
        if (onShift) {
            onShift();
        }
    }
    void ShowTip(std::string_view text) override { tips.emplace_back(text); }
    std::shared_ptr<engine::ui::GComponent> TileCom() const override { return tileCom_; }
    game::SlotTray* Tray() const override { return tray; }
    game::CameraCenter* Rig() const override { return rig; }
    const core::IWindow* ListedWindow() const override { return listed; }

    std::vector<Triples> triples;
    std::vector<glm::vec2> stars;
    std::vector<std::string> tips;
    int shifts = 0;
    std::function<void()> onShift;
    game::SlotTray* tray = nullptr;
    game::CameraCenter* rig = nullptr;
    const core::IWindow* listed = nullptr;

private:
    std::shared_ptr<engine::ui::GComponent> tileCom_;
};

// The shipped tables, skins and layouts; a fresh bus with a spy on the sounds and
// vibrations; a scene with the root object "main", the camera rig (main camera and fly box, seen at the
// UI's design size) and the empty board root "BoxRoot"; and a game window
// stand-in. The one reset of every static runs before and after each test.
class PuzzleFixture : public ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        engine::Screen::SetSize(720, 1280);
        bus_ = std::make_unique<core::MsgBus>();
        spy_ = core::MsgHandler::Create<BusSpy>();
        spy_->Watch(core::MsgId::PlayClipSound)
            .Watch(core::MsgId::SetVibrator)
            .Watch(core::MsgId::Voxa3dTouch);
        scene = std::make_unique<engine::Scene>();
        scene->Create("main");
        engine::GameObject& rigObject = scene->Create(game::GameScene::kCameraName);
        rigObject.SetTag("MainCamera");
        rigObject.GetTransform().SetPosition(game::GameScene::CameraPosition());
        rigObject.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
        engine::GameObject& fly = scene->Create(game::GameScene::kFlyBoxName, &rigObject.GetTransform());
        fly.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
        rig_ = &rigObject.AddComponent<game::CameraCenter>();
        boxRoot_ = &scene->Create(game::GameScene::kBoardRootName);
        window_ = std::make_unique<FakePlayWindow>();
        window_->rig = rig_;
    }

    void TearDown() override {
        // What holds pooled tiles first; the bus before the reset, which frees the pools it hands back to.
        ReleaseAll();
        window_.reset();
        spy_.reset();
        bus_.reset();
        ShippedContentFixture::TearDown();
    }

    // What a test built on the pool goes back before the pool is freed.
    virtual void ReleaseAll() {}

    // The layout of a shipped level into GameState.
    void LoadLevel(int32_t level) {
        game::LayoutLoader loader;
        ASSERT_TRUE(loader.Load(level)) << loader.Error();
        ASSERT_FALSE(game::GameState::play.layout.empty());
        game::GameState::progress.level = level;
    }

    // A layout given point by point, centred as the loader would centre it.
    void SetLayout(std::vector<game::PVec> layout) {
        game::GameState::play.layout = std::move(layout);
        game::GameState::play.SetBounds(game::LayoutLoader::ComputeBounds(game::GameState::play.layout));
    }

    int Sounds(std::string_view clip) const {
        int n = 0;
        for (const auto& seen : spy_->All()) {
            n += seen.id == core::MsgId::PlayClipSound && seen.text == clip ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<core::MsgBus> bus_;
    std::unique_ptr<BusSpy> spy_;
    game::CameraCenter* rig_ = nullptr;
    engine::GameObject* boxRoot_ = nullptr;
    std::unique_ptr<FakePlayWindow> window_;
};

}  // namespace test
