/*
 * Plays whole levels with the board and the tray joined by a small handler: a tile's mouse down
 * and up send a tap message, the handler picks the tile from the board and inserts it in the tray,
 * and the frames then move both. The play loop asks the analyzer for a reachable triple, taps its
 * tiles and repeats until the board is empty or no triple is found. Other tests fill the tray
 * until it locks, or bring a tile back and tap it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/app/AppParam.h"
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
        windows_ = core::MsgHandler::Create<core::WindowManager>();
        windows_->Init();
        windows_->AddWindow(gameWindow_);
        window_->listed = &gameWindow_;
        game::GameState::SetBoardInput(true);
        controller_ = core::MsgHandler::Create<test::ScriptedHandler>();
        controller_->Listen(core::MsgId::Voxa3dTouch, [this](core::IMsg& m) -> core::IMsgResult* {
            auto* msg = core::PayloadAs<core::MsgTransform>(m);
            // The lock is tested before the pick, so a refused tap leaves the tile on the board.
            // Counting comes last and covers tiles actually taken.
            if (msg == nullptr || tray_->Locked()) {
                return nullptr;
            }
            if (Voxa3DUI* tile = board_->PickByTransform(msg->Go)) {
                tray_->Insert(*tile);
                board_->AfterPick();
                ++taps_;
            }
            return nullptr;
        });
    }
    void ReleaseAll() override {
        // The handler's lambda reaches into the board and the tray, so it goes before the base
        // class lets them go.
        controller_.reset();
        windows_.reset();
        BoardFixture::ReleaseAll();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The board runs before the tray in each 16 ms frame; 20 frames are 320 ms.
            board_->Tick(16.0f);
            tray_->Tick(16.0f);
        }
    }
    void Tap(Voxa3DUI& tile) {
        // Calls the click part directly, with no pointer or camera ray involved.
        tile.Click()->OnMouseDown();
        tile.Click()->OnMouseUp();
    }
    bool OnBoard(const Voxa3DUI* tile) const {
        // Compares addresses and reads nothing from the tile, so it also works for one that has
        // gone back to the pool.
        return std::find(board_->Tiles().begin(), board_->Tiles().end(), tile) != board_->Tiles().end();
    }

    // Taps the board tiles of reachable triples until the board is empty; false when stuck.
    bool Play() {
        // The guard ends the loop after 2000 rounds if taps stop emptying the board.
        for (int guard = 0; guard < 2000 && !board_->IsEmpty(); ++guard) {
            bool none = false;
            if (!board_->Analyzer().FindTriple(none)) {
                return false;
            }
            // A copy, as the taps and frames below change the board while this list is being
            // walked.
            const std::vector<Voxa3DUI*> triple = board_->Analyzer().Found();
            for (Voxa3DUI* tile : triple) {
                if (OnBoard(tile)) {
                    Frames(20);  // Let slides and earlier flights finish.
                    Tap(*tile);
                    Frames(3);
                }
            }
            // 640 ms for the last tile to land and the triple to shrink before the next search.
            Frames(40);
        }
        Frames(60);
        return board_->IsEmpty();
    }

    std::unique_ptr<core::WindowManager> windows_;
    std::unique_ptr<test::ScriptedHandler> controller_;
    ShownWindow gameWindow_;
    int taps_ = 0;
};

TEST_F(PlayThrough, TappingReachableTriplesClearsAShippedLevel) {
    for (int32_t level : {1, 2, 6, 7, 13, 15}) {
        board_->Clear();
        tray_->Clear();
        window_->stars.clear();
        window_->triples.clear();
        taps_ = 0;
        LoadLevel(level);
        game::GameState::SetBoardInput(true);  // A level starts with it off; the game window turns it on.
        BuildAndLand();
        const size_t tiles = board_->Count();
        ASSERT_TRUE(Play()) << "level " << level << ": stuck with " << board_->Count() << " tiles";
        EXPECT_EQ(static_cast<size_t>(taps_), tiles) << level;
        EXPECT_FALSE(tray_->HasTiles()) << level;
        EXPECT_TRUE(tray_->Vanishing().empty()) << level;
        EXPECT_FALSE(tray_->Locked()) << level;
        EXPECT_EQ(window_->stars.size(), tiles) << level;
        // One report can cover several triples, so counts are added, not reports: a count of 2
        // stands for six tiles.
        int32_t triples = 0;
        for (const auto& t : window_->triples) {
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
    for (Voxa3DUI* t : board_->Tiles()) {
        // Hidden tiles are passed over, and a kind is taken once, so no three picks can match.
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
    EXPECT_TRUE(tray_->Locked());
    const size_t left = board_->Count();
    Tap(*picks[7]);
    EXPECT_EQ(board_->Count(), left);
    EXPECT_EQ(tray_->Tiles().size(), 7u);
}

TEST_F(PlayThrough, ATileBackFromTheTrayLandsOnItsHomeAndCanBeTappedAgain) {
    LoadLevel(1);
    game::GameState::SetBoardInput(true);
    BuildAndLand();
    Voxa3DUI* tile = board_->Analyzer().Found().empty() ? board_->Item(0) : board_->Analyzer().Found()[0];
    const game::PVec home = tile->pos;
    const glm::vec3 anchor = tile->AnchorPosition();
    Tap(*tile);
    Frames(40);
    ASSERT_EQ(tray_->Tiles().size(), 1u);
    EXPECT_EQ(tile->Visual()->Layer(), core::AppParam::FlyBoxLayer);
    EXPECT_FALSE(OnBoard(tile));

    // The way undo brings it back: out of the tray, onto the board, home through the air.
    ASSERT_EQ(tray_->PopLast(), tile);
    // The tile is listed on the board from here on, before it has flown home; that is why it
    // counts as on the board during the refused tap.
    board_->Add(*tile);
    tile->ReturnTo(boxRoot_->GetTransform());
    EXPECT_FALSE(tile->IsIdle());
    Tap(*tile);  // Still on its way: not taken.
    EXPECT_TRUE(OnBoard(tile));
    Frames(40);
    EXPECT_TRUE(tile->IsIdle());
    EXPECT_EQ(tile->pos, home);
    EXPECT_LT(glm::distance(tile->Position(), anchor), 1e-3f);
    EXPECT_EQ(tile->LocalScale(), Voxa3DUI::DEFULT_SIZE);
    EXPECT_EQ(tile->Visual()->Layer(), core::AppParam::DefaultLayer);
    EXPECT_EQ(tile->Root()->Parent(), &boxRoot_->GetTransform());
    EXPECT_TRUE(board_->Occupancy().Has({home.x, home.y, home.z}));

    // The first tap already counted, so the growth is compared. The undo had emptied the tray,
    // which makes the tile the single one there again.
    const int before = taps_;
    Tap(*tile);
    EXPECT_EQ(taps_, before + 1);
    EXPECT_FALSE(OnBoard(tile));
    EXPECT_EQ(tray_->Tiles().size(), 1u);
}

}  // namespace
