/*
 * Checks what happens when the tiles left on a board hold no triple: they are rearranged into a
 * compact block without changing their kinds. The block's shape is tested first as plain
 * arithmetic, with BlockSide giving the side and BlockPoint the cell of each index. The board
 * tests then connect a reshuffler to the board's reshuffle hook and follow the tiles from the
 * pick, through the new layout, to the end of their walk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "core/bus/MsgHandler.h"
#include "game/board/BoardFixture.h"
#include "game/layout/LayoutLoader.h"
#include "game/play/BoardReshuffler.h"
#include "game/state/GameState.h"
#include "game/tile/TilePath.h"
#include "support/BusFixture.h"

namespace {

using game::BoardReshuffler;
using game::PVec;

// Two tiles give a cube root of 1.26, rounded up to 2, less one is 1. Zero tiles would give -1 by
// that formula and are held at 0. The exact cubes 8, 27 and 64 stand next to 9, 28 and 65 because
// a rounding error in the root would show there first.
TEST(BoardReshufflerBlock, TheSideIsTheCeilingOfTheCubeRootLessOne) {
    const struct {
        size_t count;
        int32_t side;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {8, 1}, {9, 2}, {27, 2}, {28, 3}, {64, 3}, {65, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoardReshuffler::BlockSide(c.count), c.side) << c.count;
    }
}

// x runs fastest, then z, then y. With side 2, index 9 has x = 9 % 2 = 1, z = (9 / 2) % 2 = 0 and
// y = 9 / 4 = 2, so the third layer is only half full.
TEST(BoardReshufflerBlock, TenTilesMakeATwoByTwoBlockThreeLayersHigh) {
    const int32_t d = BoardReshuffler::BlockSide(10);
    ASSERT_EQ(d, 2);
    std::vector<std::tuple<int32_t, int32_t, int32_t>> points;
    for (size_t i = 0; i < 10; ++i) {
        const PVec p = BoardReshuffler::BlockPoint(i, d, 7);
        EXPECT_EQ(p.value, 7);
        points.emplace_back(p.x, p.y, p.z);
    }
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> expected = {
        {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0},
        {1, 1, 0}, {0, 1, 1}, {1, 1, 1}, {0, 2, 0}, {1, 2, 0}};
    EXPECT_EQ(points, expected);
    // A single tile lands at the origin; a few tiles stand in a column.
    const PVec one = BoardReshuffler::BlockPoint(0, 0, 3);
    EXPECT_EQ(std::make_tuple(one.x, one.y, one.z), std::make_tuple(0, 0, 0));
    // With side 1 each tile fills a whole layer, so index 2 stands at height 2.
    const PVec third = BoardReshuffler::BlockPoint(2, 1, 3);
    EXPECT_EQ(std::make_tuple(third.x, third.y, third.z), std::make_tuple(0, 2, 0));
}

// A board whose layout has no triple within reach, on the game window stand-in; the
// layout's bounds are measured again when the reshuffle asks, as the game controller does.
class Reshuffle : public test::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Stands in for the listener that measures the bounds when the refash message comes, and
        // counts how often it was asked.
        refash_ = core::MsgHandler::Create<test::ScriptedHandler>();
        refash_->Listen(core::MsgId::Voxa3DRefash, [this](core::IMsg&) -> core::IMsgResult* {
            ++refashes_;
            game::GameState::play.SetBounds(game::LayoutLoader::ComputeBounds(game::GameState::play.layout));
            return nullptr;
        });
        reshuffler_ = std::make_unique<BoardReshuffler>(*board_);
        // The hook goes through the member pointer, so it must be cleared before reshuffler_ is
        // destroyed.
        board_->reshuffle = [this] { reshuffler_->Reshuffle(); };
    }
    // Undone in reverse: first the hook, then the reshuffler that was built on the board, then the
    // listener, and the board itself last in the base class.
    void ReleaseAll() override {
        board_->reshuffle = nullptr;
        reshuffler_.reset();
        refash_.reset();
        BoardFixture::ReleaseAll();
    }

    std::unique_ptr<test::ScriptedHandler> refash_;
    std::unique_ptr<BoardReshuffler> reshuffler_;
    int refashes_ = 0;
};

TEST_F(Reshuffle, TilesWithoutAReachableTripleWalkIntoACompactBlockKeepingTheirKinds) {
    // Ten tiles in a row, no kind three times.
    std::vector<PVec> row;
    for (int32_t x = 0; x < 10; ++x) {
        // Integer division gives the kinds 1, 1, 2, 2 up to 5, 5: pairs only, so no pick can
        // complete a triple.
        row.emplace_back(x * 3, 0, 0, x / 2 + 1);
    }
    SetLayout(row);
    BuildAndLand();
    ASSERT_EQ(board_->Count(), 10u);
    std::multiset<int32_t> kindsBefore;
    for (const game::Voxa3DUI* tile : board_->Tiles()) {
        kindsBefore.insert(tile->kind);
    }
    spy_->Clear();
    // Cleared after building, so the count covers only what AfterPick sets off.
    refashes_ = 0;
    board_->AfterPick();
    EXPECT_EQ(refashes_, 1);
    ASSERT_EQ(game::GameState::play.layout.size(), 10u);
    std::multiset<int32_t> kindsAfter;
    std::set<std::tuple<int32_t, int32_t, int32_t>> homes;
    for (size_t i = 0; i < board_->Count(); ++i) {
        const game::Voxa3DUI* tile = board_->Item(i);
        // Item i and layout entry i must describe the same tile, so position and kind are compared
        // by index.
        const PVec& home = game::GameState::play.layout[i];
        EXPECT_EQ(tile->pos.x, home.x);
        EXPECT_EQ(tile->pos.y, home.y);
        EXPECT_EQ(tile->pos.z, home.z);
        EXPECT_EQ(tile->kind, home.value);
        kindsAfter.insert(tile->kind);
        homes.emplace(home.x, home.y, home.z);
        EXPECT_TRUE(board_->Occupancy().Has({home.x, home.y, home.z})) << i;
    }
    // Multisets are compared because the tiles may change their order, but no kind may be lost or
    // doubled.
    EXPECT_EQ(kindsAfter, kindsBefore);
    // Ten different cells, so no two tiles share a home.
    EXPECT_EQ(homes.size(), 10u);
    // The walk: three legs of 180 ms with a click at each end.
    for (int i = 0; i < 60; ++i) {
        // Sixty ticks of 10 ms make 600 ms, a little more than the 540 ms of the three legs.
        board_->Tick(10.0f);
    }
    for (const game::Voxa3DUI* tile : board_->Tiles()) {
        EXPECT_TRUE(tile->IsIdle());
        EXPECT_NEAR(glm::distance(tile->LocalPosition(), game::Voxa3DUI::LocalOf(tile->pos)), 0.0f, 1e-4f);
    }
    EXPECT_GT(Sounds(game::TilePath::kLegSound), 0);
}

TEST_F(Reshuffle, AnEmptyBoardLeavesAnEmptyLayoutAndMovesNothing) {
    SetLayout({});
    board_->Init();
    // Called directly, as an empty board has no pick to start it. The zero count must pass through
    // the block arithmetic without a tile to place.
    reshuffler_->Reshuffle();
    EXPECT_TRUE(game::GameState::play.layout.empty());
    EXPECT_TRUE(board_->IsEmpty());
}

}  // namespace
