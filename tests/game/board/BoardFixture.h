#pragma once

#include <memory>
#include <vector>

#include "core/data/tables/LevelTable.h"
#include "game/board/BoardRoot.h"
#include "game/tile/PuzzleFixture.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"

namespace test {

// A board and a tray on the game window stand-in; the window's shift request
// reaches the board's shifter, as the game window's does.
class BoardFixture : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        board_ = std::make_unique<game::BoardRoot>(*window_);
        tray_ = std::make_unique<game::SlotTray>(*window_);
        window_->tray = tray_.get();
        window_->onShift = [this] { board_->Shifter().Shift(); };
    }
    void ReleaseAll() override {
        window_->tray = nullptr;
        tray_.reset();
        board_.reset();
    }

    // Builds the board and lets the drop-in and its first check run out.
    void BuildAndLand() {
        board_->Init();
        const float ms = game::BoardRoot::DropInSeconds(board_->Count()) * 1000.0f + 50.0f;
        for (float t = 0.0f; t < ms; t += 10.0f) {
            board_->Tick(10.0f);
        }
    }

    size_t HighlightedOnBoard() const {
        size_t n = 0;
        for (const game::Voxa3DUI* tile : board_->Tiles()) {
            n += tile->IsHighlighted() ? 1 : 0;
        }
        return n;
    }

    // The level whose layout has the most tiles, among the shipped levels.
    static int32_t LargestLevel() {
        const auto* rows = core::LevelTable::Instance().All();
        int32_t best = 1;
        size_t most = 0;
        if (rows == nullptr) {
            return best;
        }
        for (const auto& row : *rows) {
            game::LayoutLoader loader;
            if (loader.Load(row.ID) && game::GameState::play.layout.size() > most) {
                most = game::GameState::play.layout.size();
                best = row.ID;
            }
        }
        return best;
    }

    std::unique_ptr<game::BoardRoot> board_;
    std::unique_ptr<game::SlotTray> tray_;
};

}  // namespace test
