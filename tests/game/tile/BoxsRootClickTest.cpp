/*
 * Checks how a tile answers the mouse: its colour while pressed, the pulse of a hint and the tap
 * message sent on release. The cases call the click component directly, press before release, and
 * read the outcome from the material colour, the component's fields and a spy on the bus. Whether
 * a release becomes a tap depends on shared state: the board input flag in GameState::play and the
 * windows listed by the window manager. The last case adds the rotation controller, which switches
 * that flag during a swipe.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/bus/MsgTransform.h"
#include "core/bus/ObjectPool.h"
#include "core/bus/PayloadAs.h"
#include "core/ui/IAdsPosProvider.h"
#include "core/ui/IWindow.h"
#include "core/ui/WindowManager.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/GComponent.h"
#include "game/board/RotateController.h"
#include "game/tile/BoxsRootClick.h"
#include "game/tile/PuzzleFixture.h"
#include "game/tile/Voxa3DUI.h"
#include "support/BusFixture.h"

namespace {

using game::BoxsRootClick;
using game::PVec;

// A bare window for the manager's list. It has no component; its ads value is fixed when it is
// built, and the shown flag can be switched to hide it while it stays listed.
class ListedWindow : public core::IWindow, public core::IAdsPosProvider {
public:
    explicit ListedWindow(uint8_t ads) : ads(ads) {}
    bool IsShown() const override { return shown; }
    std::shared_ptr<engine::ui::GComponent> Component() const override { return nullptr; }
    void RefreshCoin(int32_t) override {}
    void OnLanguageChanged() override {}
    uint8_t AdsPos() const override { return ads; }

    uint8_t ads;
    bool shown = true;
};

// A tile on the board under a window manager that lists the game window and,
// when a test opens it, a window above it; frames of a manual clock.
class TileClick : public test::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        engine::Time::SetClock(&clock_);
        // Sets the starting point of the frame time, so that a later Frame(0.25) measures 0.25 s
        // from here.
        engine::Time::BeginFrame();
        windows_ = core::MsgHandler::Create<core::WindowManager>();
        windows_->Init();
        windows_->AddWindow(gameWindow_);
        window_->listed = &gameWindow_;
        game::GameState::SetBoardInput(true);
        SetLayout({PVec(0, 0, 0, 93)});
        // The tile is built from the first layout entry, so SetLayout has to come before.
        tile_ = game::Voxa3DUI::Create(boxRoot_->GetTransform(), game::GameState::play.layout[0]);
        tile_->SetPlayWindow(window_.get());
        click_ = tile_->Click();
        baseColor_ = click_->baseColor;
    }
    void ReleaseAll() override {
        core::ObjectPool::Instance().Release(tile_);
        windows_.reset();
        // The clock is a member of this fixture while engine::Time is static, so it is detached
        // before the fixture is destroyed.
        engine::Time::SetClock(nullptr);
    }

    glm::vec4 Colour() const {
        return tile_->Visual()->GetComponent<engine::MeshRenderer>()->GetMaterial().Color();
    }
    void Frame(double seconds) {
        // The order matters: the clock moves, BeginFrame takes over the new time, and only then
        // does Update see this frame's step.
        clock_.Advance(seconds);
        engine::Time::BeginFrame();
        click_->Update();
    }
    int Taps() const { return spy_->Count(core::MsgId::Voxa3dTouch); }

    engine::ManualClock clock_;
    std::unique_ptr<core::WindowManager> windows_;
    ListedWindow gameWindow_{4};
    ListedWindow above_{6};
    game::Voxa3DUI* tile_ = nullptr;
    BoxsRootClick* click_ = nullptr;
    glm::vec4 baseColor_{0.0f};
};

TEST_F(TileClick, APressPaintsTheSelectColourAndMarksTheTouchAsOnATile) {
    ASSERT_NE(click_, nullptr);
    EXPECT_EQ(click_->SelectColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    click_->OnMouseDown();
    EXPECT_TRUE(game::RotateController::touchOnTile);
    EXPECT_TRUE(click_->pressed);
    EXPECT_EQ(Colour(), click_->SelectColor);
    click_->OnMouseUp();
    EXPECT_FALSE(click_->pressed);
    EXPECT_EQ(Colour(), baseColor_);
}

TEST_F(TileClick, TheReleaseSendsTheTapOnlyWithBoardInputAndTheGameWindowOnTop) {
    struct Case {
        const char* name;
        bool boardInput;
        bool aboveOpen;
        bool aboveShown;
        bool gameWindowSet;
        int taps;
    };
    const Case cases[] = {
        {"game window alone", true, false, false, true, 1},
        {"board input off (turning)", false, false, false, true, 0},
        {"a window with a banner wish above", true, true, true, true, 0},
        {"a hidden window above", true, true, false, true, 1},
        {"a tile of no game window", true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        spy_->Clear();
        game::GameState::SetBoardInput(c.boardInput);
        above_.shown = c.aboveShown;
        if (c.aboveOpen) {
            windows_->AddWindow(above_);
        }
        tile_->SetPlayWindow(c.gameWindowSet ? window_.get() : nullptr);
        click_->OnMouseDown();
        click_->OnMouseUp();
        EXPECT_EQ(Taps(), c.taps) << c.name;
        // Highlighted on the press and painted back on the release, tap or not.
        EXPECT_EQ(Colour(), baseColor_) << c.name;
        // Taken off the list again, so that the next case starts with the game window alone.
        if (c.aboveOpen) {
            windows_->RemoveWindow(above_);
        }
    }
}

TEST_F(TileClick, TheTapCarriesTheModelsTransform) {
    engine::Transform* sent = nullptr;
    auto listener = core::MsgHandler::Create<test::ScriptedHandler>();
    listener->Listen(core::MsgId::Voxa3dTouch, [&sent](core::IMsg& m) -> core::IMsgResult* {
        if (auto* msg = core::PayloadAs<core::MsgTransform>(m)) {
            sent = msg->Go;
        }
        return nullptr;
    });
    click_->OnMouseDown();
    click_->OnMouseUp();
    // The tap names the tile by its root transform, not by the visual child that carries the
    // material.
    EXPECT_EQ(sent, tile_->Root());
}

TEST_F(TileClick, TheHintPulsesOnceASecondWhileBoardInputIsOn) {
    tile_->SetHighlight(true);
    EXPECT_TRUE(tile_->IsHighlighted());
    // From the peak (blend 1) down to 0 in half a second, then back up.
    Frame(0.25);
    EXPECT_NEAR(click_->blend, 0.5f, 1e-4f);
    // The blend moves by 2 per second: 0.5 - 0.6 = -0.1 passes the lower end and turns the
    // direction. The blend itself may overshoot; the colour is held at the base colour.
    Frame(0.3);
    EXPECT_TRUE(click_->rising);
    EXPECT_NEAR(Colour().x, baseColor_.x, 1e-4f);
    Frame(0.25);
    EXPECT_NEAR(click_->blend, 0.4f, 1e-3f);
    // From -0.1 the last frame rose by 0.5 to 0.4; now 0.4 + 0.64 = 1.04 passes the top, which
    // turns the pulse and gives the full select colour.
    Frame(0.32);
    EXPECT_FALSE(click_->rising);
    EXPECT_EQ(Colour(), click_->SelectColor);
}

TEST_F(TileClick, WhileBoardInputIsOffTheHintOnlyFalls) {
    tile_->SetHighlight(true);
    game::GameState::SetBoardInput(false);
    for (int i = 0; i < 20; ++i) {
        Frame(0.1);
    }
    EXPECT_LT(click_->blend, 0.0f);
    EXPECT_EQ(Colour(), baseColor_);
    game::GameState::SetBoardInput(true);
    Frame(0.1);
    // The value is compared between two frames with input on, so the check does not depend on how
    // far the blend fell before.
    const float rising = click_->blend;
    Frame(0.1);
    EXPECT_GT(click_->blend, rising);
}

TEST_F(TileClick, WithoutPressOrHintTheColourIsLeftAlone) {
    const glm::vec4 painted(0.2f, 0.3f, 0.4f, 1.0f);
    tile_->Visual()->GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor(painted);
    Frame(0.1);
    EXPECT_EQ(Colour(), painted);
    tile_->SetHighlight(true);
    tile_->SetHighlight(false);
    Frame(0.1);
    EXPECT_EQ(Colour(), painted);
}

TEST_F(TileClick, AReleaseClearsTheHint) {
    tile_->SetHighlight(true);
    click_->Press();
    // The hint has to go together with the press; if it stayed, the next Update would pulse over
    // the restored base colour.
    click_->Release();
    EXPECT_FALSE(tile_->IsHighlighted());
    EXPECT_EQ(Colour(), baseColor_);
}

// The engine hands the release to the UI first (the drag area's touch end turns
// board input back on), then to the tile the press began on.
TEST_F(TileClick, ASwipeFromATileTurnsTheShapeOrTapsTheTileNeverBoth) {
    auto owner = std::make_shared<engine::ui::GComponent>();
    auto area = std::make_shared<engine::ui::GComponent>();
    area->SetName("root");
    owner->AddChild(area);
    game::RotateController rotate(owner);
    // A touch that began on a tile turns the shape only after a longer move: 30 is still a tap, 40
    // already a turn.
    const struct {
        float move;
        bool turns;
        int taps;
    } cases[] = {{0.0f, false, 1}, {30.0f, false, 1}, {40.0f, true, 0}, {200.0f, true, 0}};
    for (const auto& c : cases) {
        spy_->Clear();
        rotate.Reset(glm::vec3(0.0f));
        const glm::vec2 start(300.0f, 600.0f);
        click_->OnMouseDown();
        rotate.OnTouchBegin(start);
        rotate.OnTouchMove(start + glm::vec2(c.move, 0.0f));
        // Read before OnTouchEnd, which turns the input on again.
        const bool inputDuring = game::GameState::play.boardInput;
        EXPECT_EQ(inputDuring, !c.turns) << c.move;
        EXPECT_EQ(rotate.targetAngles != glm::vec3(0.0f), c.turns) << c.move;
        rotate.OnTouchEnd();
        // The board input is already back on at this point, so after a turn something other than
        // the flag's present value has to hold back the tap.
        click_->OnMouseUp();
        EXPECT_TRUE(game::GameState::play.boardInput);
        EXPECT_EQ(Taps(), c.taps) << c.move;
    }
    // After a tap, a swipe over empty space is no longer taken for a touch on a tile.
    click_->OnMouseDown();
    click_->OnMouseUp();
    rotate.Reset(glm::vec3(0.0f));
    rotate.OnTouchBegin({100.0f, 100.0f});
    rotate.OnTouchMove({102.0f, 100.0f});
    // A move of only 2 turns the shape by 0.15 per unit, so the longer distance needed on a tile
    // no longer applies.
    EXPECT_NEAR(rotate.targetAngles.y, -0.3f, 1e-5f);
    rotate.OnTouchEnd();
}

}  // namespace
