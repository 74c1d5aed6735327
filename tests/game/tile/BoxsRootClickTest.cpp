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
        engine::Time::SetClock(&clock);
        engine::Time::BeginFrame();
        windows = core::MsgHandler::Create<core::WindowManager>();
        windows->Init();
        windows->AddWindow(gameWindow);
        window->listed = &gameWindow;
        game::GameState::SetBoardInput(true);
        SetLayout({PVec(0, 0, 0, 93)});
        tile = game::Voxa3DUI::Create(boxRoot->GetTransform(), game::GameState::play.layout[0]);
        tile->SetPlayWindow(window.get());
        click = tile->Click();
        baseColor = click->baseColor;
    }
    void ReleaseAll() override {
        core::ObjectPool::Instance().Release(tile);
        windows.reset();
        engine::Time::SetClock(nullptr);
    }

    glm::vec4 Colour() const {
        return tile->Visual()->GetComponent<engine::MeshRenderer>()->GetMaterial().Color();
    }
    void Frame(double seconds) {
        clock.Advance(seconds);
        engine::Time::BeginFrame();
        click->Update();
    }
    int Taps() const { return spy->Count(core::MsgId::Voxa3dTouch); }

    engine::ManualClock clock;
    std::unique_ptr<core::WindowManager> windows;
    ListedWindow gameWindow{4};
    ListedWindow above{6};
    game::Voxa3DUI* tile = nullptr;
    BoxsRootClick* click = nullptr;
    glm::vec4 baseColor{0.0f};
};

TEST_F(TileClick, APressPaintsTheSelectColourAndMarksTheTouchAsOnATile) {
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->SelectColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    click->OnMouseDown();
    EXPECT_TRUE(game::RotateController::touchOnTile);
    EXPECT_TRUE(click->pressed);
    EXPECT_EQ(Colour(), click->SelectColor);
    click->OnMouseUp();
    EXPECT_FALSE(click->pressed);
    EXPECT_EQ(Colour(), baseColor);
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
        spy->Clear();
        game::GameState::SetBoardInput(c.boardInput);
        above.shown = c.aboveShown;
        if (c.aboveOpen) {
            windows->AddWindow(above);
        }
        tile->SetPlayWindow(c.gameWindowSet ? window.get() : nullptr);
        click->OnMouseDown();
        click->OnMouseUp();
        EXPECT_EQ(Taps(), c.taps) << c.name;
        // Highlighted on the press and painted back on the release, tap or not.
        EXPECT_EQ(Colour(), baseColor) << c.name;
        if (c.aboveOpen) {
            windows->RemoveWindow(above);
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
    click->OnMouseDown();
    click->OnMouseUp();
    EXPECT_EQ(sent, tile->Root());
}

TEST_F(TileClick, TheHintPulsesOnceASecondWhileBoardInputIsOn) {
    tile->SetHighlight(true);
    EXPECT_TRUE(tile->IsHighlighted());
    // From the peak (blend 1) down to 0 in half a second, then back up.
    Frame(0.25);
    EXPECT_NEAR(click->blend, 0.5f, 1e-4f);
    Frame(0.3);
    EXPECT_TRUE(click->rising);
    EXPECT_NEAR(Colour().x, baseColor.x, 1e-4f);
    Frame(0.25);
    EXPECT_NEAR(click->blend, 0.4f, 1e-3f);
    Frame(0.32);
    EXPECT_FALSE(click->rising);
    EXPECT_EQ(Colour(), click->SelectColor);
}

TEST_F(TileClick, WhileBoardInputIsOffTheHintOnlyFalls) {
    tile->SetHighlight(true);
    game::GameState::SetBoardInput(false);
    for (int i = 0; i < 20; ++i) {
        Frame(0.1);
    }
    EXPECT_LT(click->blend, 0.0f);
    EXPECT_EQ(Colour(), baseColor);
    game::GameState::SetBoardInput(true);
    Frame(0.1);
    const float rising = click->blend;
    Frame(0.1);
    EXPECT_GT(click->blend, rising);
}

TEST_F(TileClick, WithoutPressOrHintTheColourIsLeftAlone) {
    const glm::vec4 painted(0.2f, 0.3f, 0.4f, 1.0f);
    tile->Visual()->GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor(painted);
    Frame(0.1);
    EXPECT_EQ(Colour(), painted);
    tile->SetHighlight(true);
    tile->SetHighlight(false);
    Frame(0.1);
    EXPECT_EQ(Colour(), painted);
}

TEST_F(TileClick, AReleaseClearsTheHint) {
    tile->SetHighlight(true);
    click->Press();
    click->Release();
    EXPECT_FALSE(tile->IsHighlighted());
    EXPECT_EQ(Colour(), baseColor);
}

// The engine hands the release to the UI first (the drag area's touch end turns
// board input back on), then to the tile the press began on.
TEST_F(TileClick, ASwipeFromATileTurnsTheShapeOrTapsTheTileNeverBoth) {
    auto owner = std::make_shared<engine::ui::GComponent>();
    auto area = std::make_shared<engine::ui::GComponent>();
    area->SetName("root");
    owner->AddChild(area);
    game::RotateController rotate(owner);
    const struct {
        float move;
        bool turns;
        int taps;
    } cases[] = {{0.0f, false, 1}, {30.0f, false, 1}, {40.0f, true, 0}, {200.0f, true, 0}};
    for (const auto& c : cases) {
        spy->Clear();
        rotate.Reset(glm::vec3(0.0f));
        const glm::vec2 start(300.0f, 600.0f);
        click->OnMouseDown();
        rotate.OnTouchBegin(start);
        rotate.OnTouchMove(start + glm::vec2(c.move, 0.0f));
        const bool inputDuring = game::GameState::play.boardInput;
        EXPECT_EQ(inputDuring, !c.turns) << c.move;
        EXPECT_EQ(rotate.targetAngles != glm::vec3(0.0f), c.turns) << c.move;
        rotate.OnTouchEnd();
        click->OnMouseUp();
        EXPECT_TRUE(game::GameState::play.boardInput);
        EXPECT_EQ(Taps(), c.taps) << c.move;
    }
    // After a tap, a swipe over empty space is no longer taken for a touch on a tile.
    click->OnMouseDown();
    click->OnMouseUp();
    rotate.Reset(glm::vec3(0.0f));
    rotate.OnTouchBegin({100.0f, 100.0f});
    rotate.OnTouchMove({102.0f, 100.0f});
    EXPECT_NEAR(rotate.targetAngles.y, -0.3f, 1e-5f);
    rotate.OnTouchEnd();
}

}  // namespace
