#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/board/BoardFixture.h"
#include "game/board/BoardShifter.h"
#include "game/state/GameState.h"

namespace {

using game::BoardShifter;
using game::PVec;
using game::Voxa3DUI;

class Shift : public test::BoardFixture {
protected:
    // The board of a layout on a level, landed; the tile at `taken` goes to the tray.
    Voxa3DUI* Build(int32_t level, std::vector<PVec> layout, glm::ivec3 taken) {
        game::GameState::progress.level = level;
        SetLayout(std::move(layout));
        BuildAndLand();
        Voxa3DUI* tile = At(taken);
        if (tile != nullptr) {
            board_->Take(*tile);
            tray_->Insert(*tile);
        }
        return tile;
    }
    Voxa3DUI* At(glm::ivec3 p) const {
        for (Voxa3DUI* tile : board_->Tiles()) {
            if (tile->pos.x == p.x && tile->pos.y == p.y && tile->pos.z == p.z) {
                return tile;
            }
        }
        return nullptr;
    }
    static glm::ivec3 Home(const Voxa3DUI* t) { return {t->pos.x, t->pos.y, t->pos.z}; }
};

TEST_F(Shift, TheModeIsTheLevelModEightFromLevelSix) {
    const int32_t cases[][2] = {{1, 0},  {5, 0},  {6, 6},  {7, 7},  {8, 0}, {9, 1},
                                {13, 5}, {15, 7}, {16, 0}, {24, 0}, {31, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoardShifter::ModeOf(c[0]), c[1]) << "level " << c[0];
    }
}

TEST_F(Shift, EachModeMovesATileOneStepIntoAFreeLayoutPosition) {
    struct Case {
        int32_t level;
        glm::ivec3 mover;
        glm::ivec3 target;
    };
    // On a 3 x 3 x 3 grid less the target (taken to the tray, then cleared from it).
    const Case cases[] = {
        {9, {0, 1, 1}, {1, 1, 1}},   // +x
        {10, {2, 1, 1}, {1, 1, 1}},  // -x
        {11, {1, 0, 1}, {1, 1, 1}},  // +y
        {12, {1, 2, 1}, {1, 1, 1}},  // -y
        {13, {1, 0, 0}, {1, 1, 1}},  // +y +z
        {14, {1, 1, 2}, {1, 1, 1}},  // -z
    };
    for (const Case& c : cases) {
        board_->Clear();
        tray_->Clear();
        std::vector<PVec> grid;
        for (int32_t x = 0; x < 3; ++x) {
            for (int32_t y = 0; y < 3; ++y) {
                for (int32_t z = 0; z < 3; ++z) {
                    grid.emplace_back(x, y, z, 1 + static_cast<int32_t>(grid.size()));
                }
            }
        }
        Build(c.level, grid, c.target);
        Voxa3DUI* mover = At(c.mover);
        ASSERT_NE(mover, nullptr);
        // The taken tile's home is kept for undo: nothing moves onto it while it is in the tray.
        board_->Shifter().Shift();
        EXPECT_EQ(Home(mover), c.mover) << "level " << c.level;
        tray_->Clear();
        board_->Shifter().Shift();
        EXPECT_EQ(Home(mover), c.target) << "level " << c.level;
        EXPECT_EQ(mover->kind, mover->pos.value);
        for (int i = 0; i < 20; ++i) {
            board_->Tick(10.0f);
        }
        EXPECT_EQ(mover->LocalPosition(), Voxa3DUI::LocalOf(mover->pos)) << "level " << c.level;
        EXPECT_EQ(board_->Occupancy().Total(), board_->Count());
    }
}

TEST_F(Shift, TilesInFrontMoveFirstAndEachMovesOneStep) {
    // A row x = 0..4 on level 9 (+x), the last taken and cleared.
    Build(9, {PVec(0, 0, 0, 1), PVec(1, 0, 0, 2), PVec(2, 0, 0, 3), PVec(3, 0, 0, 4), PVec(4, 0, 0, 5)},
          {4, 0, 0});
    tray_->Clear();
    board_->Shifter().Shift();
    std::vector<int32_t> xs;
    std::vector<int32_t> kinds;
    for (const Voxa3DUI* t : board_->Tiles()) {
        xs.push_back(t->pos.x);
        kinds.push_back(t->kind);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_FALSE(board_->Occupancy().Has({0, 0, 0}));
}

TEST_F(Shift, ModeSevenStepsTowardsTheCentreAlongTheFirstAxisThatLeadsIntoTheLayout) {
    // x from 0 to 4: centre x = 2. The tile at x = 0 moves to the free x = 1.
    Build(15, {PVec(0, 0, 0, 1), PVec(1, 0, 0, 2), PVec(3, 0, 0, 3), PVec(4, 0, 0, 4)}, {1, 0, 0});
    EXPECT_FLOAT_EQ(game::GameState::play.center.x, 2.0f);
    tray_->Clear();
    Voxa3DUI* left = At({0, 0, 0});
    ASSERT_NE(left, nullptr);
    board_->Shifter().Shift();
    EXPECT_EQ(Home(left), glm::ivec3(1, 0, 0));
    // The tile at x = 3 has no layout point towards the centre (x = 2 is none): it stays.
    EXPECT_NE(At({3, 0, 0}), nullptr);
}

TEST_F(Shift, ModeSevenTargetsFollowTheAxesInOrder) {
    // Centre (1, 1, 1) of a 3 x 3 x 3 cube.
    std::vector<PVec> grid;
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t z = 0; z < 3; ++z) {
                grid.emplace_back(x, y, z, 1 + static_cast<int32_t>(grid.size()));
            }
        }
    }
    Build(15, grid, {-1, -1, -1});
    const BoardShifter& shifter = board_->Shifter();
    EXPECT_EQ(shifter.Mode(), 7);
    EXPECT_EQ(shifter.TargetOf(PVec(0, 0, 0, 1)), glm::ivec3(1, 0, 0));
    EXPECT_EQ(shifter.TargetOf(PVec(1, 2, 0, 1)), glm::ivec3(1, 1, 0));
    EXPECT_EQ(shifter.TargetOf(PVec(1, 1, 2, 1)), glm::ivec3(1, 1, 1));
    EXPECT_EQ(shifter.TargetOf(PVec(1, 1, 1, 1)), glm::ivec3(1, 1, 1));
}

TEST_F(Shift, LevelsWithoutAModeNeverMoveATile) {
    for (int32_t level : {3, 16}) {
        board_->Clear();
        tray_->Clear();
        Build(level, {PVec(0, 0, 0, 1), PVec(1, 0, 0, 2), PVec(2, 0, 0, 3)}, {2, 0, 0});
        tray_->Clear();
        board_->Shifter().Shift();
        EXPECT_NE(At({0, 0, 0}), nullptr) << level;
        EXPECT_NE(At({1, 0, 0}), nullptr) << level;
    }
}

TEST_F(Shift, ATripleFormingInTheTrayShiftsTheBoard) {
    // Level 9 (+x): three tiles of kind 5 go to the tray; the row behind them closes up.
    Build(9, {PVec(0, 0, 0, 1), PVec(1, 0, 0, 2), PVec(2, 0, 0, 5), PVec(0, 0, 5, 5), PVec(1, 0, 5, 5)},
          {2, 0, 0});
    EXPECT_EQ(window_->shifts, 0);
    for (glm::ivec3 p : {glm::ivec3(0, 0, 5), glm::ivec3(1, 0, 5)}) {
        Voxa3DUI* t = At(p);
        board_->Take(*t);
        tray_->Insert(*t);
    }
    EXPECT_EQ(window_->shifts, 1);
    // The tray's tiles keep their homes: (2, 0, 0) is one of them, so nothing moves there yet.
    EXPECT_NE(At({1, 0, 0}), nullptr);
}

TEST_F(Shift, ABrokenLayoutAtTheEdgeOfTheGridNeitherBuriesNorMovesItsTiles) {
    engine::Log::SetStderr(false);
    const int32_t far = std::numeric_limits<int32_t>::max();
    Build(9, {PVec(far, 0, 0, 1), PVec(far - 1, 0, 0, 1), PVec(0, 0, 0, 1), PVec(1, 0, 0, 2)}, {1, 0, 0});
    tray_->Clear();
    board_->Analyzer().UpdateVisibility();
    board_->Shifter().Shift();
    engine::Log::SetStderr(true);
    EXPECT_NE(At({far, 0, 0}), nullptr);
    EXPECT_TRUE(At({far, 0, 0})->IsVisible());
    EXPECT_EQ(board_->Shifter().TargetOf(PVec(far, 0, 0, 1)), glm::ivec3(far, 0, 0));
    // The rest of the board shifts as ever.
    EXPECT_NE(At({1, 0, 0}), nullptr);
    EXPECT_EQ(At({0, 0, 0}), nullptr);
}

}  // namespace
