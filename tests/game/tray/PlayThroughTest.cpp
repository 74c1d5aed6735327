#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/bus/MsgTransform.h"
#include "core/bus/PayloadAs.h"
#include "core/ui/IAdsPosProvider.h"
#include "core/ui/IWindow.h"
#include "core/ui/WindowManager.h"
#include "game/board/BoardFixture.h"
#include "game/tile/BoxsRootClick.h"
#include "support/BusFixture.h"

namespace {

using game::Voxa3DUI;

class ShownWindow : public core::IWindow, public core::IAdsPosProvider {
public:
    bool IsShown() const override { return true; }
    std::shared_ptr<engine::ui::GComponent> Component() const override { return nullptr; }
    void RefreshCoin(int32_t) override {}
    void OnLanguageChanged() override {}
    uint8_t AdsPos() const override { return 4; }
};

// The road of a tap: the tile's release sends the tap, a handler does what the
// game window does with it (take the tile off the board, into the tray, check the
// board), and the frames run the board and the tray.
class PlayThrough : public test::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        windows = core::MsgHandler::Create<core::WindowManager>();
        windows->Init();
        windows->AddWindow(gameWindow);
        window->listed = &gameWindow;
        game::GameState::SetBoardInput(true);
        controller = core::MsgHandler::Create<test::ScriptedHandler>();
        controller->Listen(core::MsgId::Voxa3dTouch, [this](core::IMsg& m) -> core::IMsgResult* {
            auto* msg = core::PayloadAs<core::MsgTransform>(m);
            if (msg == nullptr || tray->Locked()) {
                return nullptr;
            }
            if (Voxa3DUI* tile = board->PickByTransform(msg->Go)) {
                tray->Insert(*tile);
                board->AfterPick();
                ++taps;
            }
            return nullptr;
        });
    }
    void ReleaseAll() override {
        controller.reset();
        windows.reset();
        BoardFixture::ReleaseAll();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            board->Tick(16.0f);
            tray->Tick(16.0f);
        }
    }
    void Tap(Voxa3DUI& tile) {
        tile.Click()->OnMouseDown();
        tile.Click()->OnMouseUp();
    }
    bool OnBoard(const Voxa3DUI* tile) const {
        return std::find(board->Tiles().begin(), board->Tiles().end(), tile) != board->Tiles().end();
    }

    // Taps the board tiles of reachable triples until the board is empty; false when stuck.
    bool Play() {
        for (int guard = 0; guard < 2000 && !board->IsEmpty(); ++guard) {
            bool none = false;
            if (!board->Analyzer().FindTriple(none)) {
                return false;
            }
            const std::vector<Voxa3DUI*> triple = board->Analyzer().Found();
            for (Voxa3DUI* tile : triple) {
                if (OnBoard(tile)) {
                    Frames(20);  // Let slides and earlier flights finish.
                    Tap(*tile);
                    Frames(3);
                }
            }
            Frames(40);
        }
        Frames(60);
        return board->IsEmpty();
    }

    std::unique_ptr<core::WindowManager> windows;
    std::unique_ptr<test::ScriptedHandler> controller;
    ShownWindow gameWindow;
    int taps = 0;
};

TEST_F(PlayThrough, TappingReachableTriplesClearsAShippedLevel) {
    for (int32_t level : {1, 2, 6, 7, 13, 15}) {
        board->Clear();
        tray->Clear();
        window->stars.clear();
        window->triples.clear();
        taps = 0;
        LoadLevel(level);
        game::GameState::SetBoardInput(true);  // A level starts with it off; the game window turns it on.
        BuildAndLand();
        const size_t tiles = board->Count();
        ASSERT_TRUE(Play()) << "level " << level << ": stuck with " << board->Count() << " tiles";
        EXPECT_EQ(static_cast<size_t>(taps), tiles) << level;
        EXPECT_FALSE(tray->HasTiles()) << level;
        EXPECT_TRUE(tray->Vanishing().empty()) << level;
        EXPECT_FALSE(tray->Locked()) << level;
        EXPECT_EQ(window->stars.size(), tiles) << level;
        int32_t triples = 0;
        for (const auto& t : window->triples) {
            triples += t.count;
        }
        EXPECT_EQ(static_cast<size_t>(triples) * 3, tiles) << level;
    }
}

TEST_F(PlayThrough, SevenTilesWithoutATripleLockTheTrayAndLaterTapsAreRefused) {
    LoadLevel(LargestLevel());
    game::GameState::SetBoardInput(true);
    BuildAndLand();
    // Eight visible tiles of eight different kinds.
    std::vector<Voxa3DUI*> picks;
    std::vector<int32_t> kinds;
    for (Voxa3DUI* t : board->Tiles()) {
        if (t->IsVisible() && std::find(kinds.begin(), kinds.end(), t->kind) == kinds.end()) {
            picks.push_back(t);
            kinds.push_back(t->kind);
        }
    }
    ASSERT_GE(picks.size(), 8u);
    for (size_t i = 0; i < 7; ++i) {
        Tap(*picks[i]);
        Frames(2);
    }
    EXPECT_TRUE(tray->Locked());
    const size_t left = board->Count();
    Tap(*picks[7]);
    EXPECT_EQ(board->Count(), left);
    EXPECT_EQ(tray->Tiles().size(), 7u);
}

}  // namespace
