/*
 * Drives taps from the outside: a tile's world position is projected to window pixels, the harness
 * presses and releases there, and a handler on the bus collects the transforms that the tap
 * messages carry. The board is built by hand on a harness that is not booted, so the setup makes
 * the bus, handlers, camera and root object before the board that uses them. The tests then
 * compare the collected transforms with the tile aimed at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgTransform.h"
#include "core/bus/PayloadAs.h"
#include "core/ui/IAdsPosProvider.h"
#include "core/ui/IWindow.h"
#include "core/ui/WindowManager.h"
#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/board/IPlayWindow.h"
#include "game/board/RotateController.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"
#include "game/tile/BoxsRootClick.h"
#include "game/tile/Voxa3DUI.h"
#include "support/BusFixture.h"
#include "support/Harness.h"

namespace {

using game::PVec;
using game::Voxa3DUI;

// Reports itself as shown and has no component; it serves as the window the manager lists.
class ShownWindow : public core::IWindow, public core::IAdsPosProvider {
public:
    bool IsShown() const override { return true; }
    std::shared_ptr<engine::ui::GComponent> Component() const override { return nullptr; }
    void RefreshCoin(int32_t) override {}
    void OnLanguageChanged() override {}
    uint8_t AdsPos() const override { return 4; }
};

// Drops what the board asks of it and hands out null for the slots and the tray, so just the rig
// and the listed window need setting.
class BareWindow : public game::IPlayWindow {
public:
    void OnTriples(int32_t, int32_t) override {}
    void AddStarFlight(glm::vec2) override {}
    void ShiftBoard() override {}
    void ShowTip(std::string_view) override {}
    std::shared_ptr<engine::ui::GComponent> TileCom() const override { return nullptr; }
    game::SlotTray* Tray() const override { return nullptr; }
    game::CameraCenter* Rig() const override { return rig; }
    const core::IWindow* ListedWindow() const override { return listed; }

    game::CameraCenter* rig = nullptr;
    const core::IWindow* listed = nullptr;
};

// The engine's own pointer delivery: a press and release in window pixels reach
// the tile model under them through the main camera's ray and its collider.
class TileTap : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = h_.App().GetScene();
        bus_ = std::make_unique<core::MsgBus>();
        taps_ = core::MsgHandler::Create<test::ScriptedHandler>();
        taps_->Listen(core::MsgId::Voxa3dTouch, [this](core::IMsg& m) -> core::IMsgResult* {
            if (auto* msg = core::PayloadAs<core::MsgTransform>(m)) {
                tapped_.push_back(msg->Go);
            }
            return nullptr;
        });
        windows_ = core::MsgHandler::Create<core::WindowManager>();
        windows_->Init();
        windows_->AddWindow(listed_);
        window_.listed = &listed_;
        engine::GameObject& rig = scene.Create(game::GameScene::kCameraName);
        rig.SetTag("MainCamera");
        rig.GetTransform().SetPosition(game::GameScene::CameraPosition());
        rig.AddComponent<engine::Camera>().SetFieldOfView(game::GameScene::kFieldOfView);
        scene.Create(game::GameScene::kFlyBoxName, &rig.GetTransform()).AddComponent<engine::Camera>();
        window_.rig = &rig.AddComponent<game::CameraCenter>();
        engine::GameObject& root = scene.Create(game::GameScene::kBoardRootName);
        root.GetTransform().SetEulerAngles(game::GameScene::BoardStartAngles());
        game::GameState::play.layout = {PVec(0, 0, 0, 1), PVec(2, 0, 0, 2), PVec(4, 0, 0, 3)};
        game::GameState::play.SetBounds(game::LayoutLoader::ComputeBounds(game::GameState::play.layout));
        game::GameState::SetBoardInput(true);
        board_ = std::make_unique<game::BoardRoot>(window_);
        board_->Init();
        // 3000 ms of ticks let the opening drop end, so a tile's projected position stays put
        // while a test aims at it.
        for (int i = 0; i < 300; ++i) {
            board_->Tick(10.0f);
        }
    }
    // Undoes the setup backwards: the board first, then the two handlers, and the bus they work on
    // last.
    void TearDown() override {
        board_.reset();
        windows_.reset();
        taps_.reset();
        bus_.reset();
    }

    glm::vec2 ScreenOf(const Voxa3DUI& tile) const {
        const glm::vec3 p = window_.rig->GameCamera->WorldToScreenPoint(tile.Position());
        return {p.x, p.y};
    }
    // Press and release get a step each, so the tile sees them in two separate frames.
    void TapAt(glm::vec2 at) {
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }

    // Declared first and so destroyed last: the scene outlives the members that point into it.
    test::Harness h_{{.boot = false, .withUi = false}};
    std::unique_ptr<core::MsgBus> bus_;
    std::unique_ptr<test::ScriptedHandler> taps_;
    std::unique_ptr<core::WindowManager> windows_;
    ShownWindow listed_;
    BareWindow window_;
    std::unique_ptr<game::BoardRoot> board_;
    std::vector<engine::Transform*> tapped_;
};

TEST_F(TileTap, APressAndReleaseOnATileModelSendsItsTap) {
    Voxa3DUI* tile = board_->Item(1);
    ASSERT_NE(window_.rig->GameCamera, nullptr);
    const glm::vec2 at = ScreenOf(*tile);
    h_.Press(at);
    h_.Step();
    EXPECT_TRUE(tile->Click()->pressed);
    EXPECT_TRUE(game::RotateController::touchOnTile);
    h_.Release(at);
    h_.Step();
    EXPECT_FALSE(tile->Click()->pressed);
    ASSERT_EQ(tapped_.size(), 1u);
    // The message carries the tile's root, not its visual, and the board can turn that root back
    // into the tile.
    EXPECT_EQ(tapped_[0], tile->Root());
    EXPECT_EQ(board_->PickByTransform(tapped_[0]), tile);
}

TEST_F(TileTap, AHiddenTileOrEmptySpaceTakesNoTap) {
    Voxa3DUI* tile = board_->Item(1);
    // Taken before the tile is hidden; the tile does not move, so the same point serves all
    // through.
    const glm::vec2 at = ScreenOf(*tile);
    tile->SetVisible(false);
    TapAt(at);
    EXPECT_TRUE(tapped_.empty());
    tile->SetVisible(true);
    TapAt({5.0f, 5.0f});
    EXPECT_TRUE(tapped_.empty());
    // The same point now works, which shows that hiding the tile caused the silence earlier. The
    // list is not cleared between taps, so 1 is the total of all three.
    TapAt(at);
    EXPECT_EQ(tapped_.size(), 1u);
}

}  // namespace
