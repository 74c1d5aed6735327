#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/bus/ObjectPool.h"
#include "engine/log/Log.h"
#include "engine/ui/Timers.h"
#include "game/board/BoardAnalyzer.h"
#include "game/board/BoardFixture.h"
#include "game/board/BoardShifter.h"
#include "game/state/GameState.h"
#include "game/tile/TileDrop.h"

namespace {

using game::BoardAnalyzer;
using game::BoardRoot;
using game::PVec;
using game::Voxa3DUI;

class Board : public test::BoardFixture {
protected:
    // Looks through the tiles still on the board, so a tile that was taken is no longer found
    // here; keep its pointer before taking it.
    Voxa3DUI* At(int32_t x, int32_t y, int32_t z) const {
        for (Voxa3DUI* tile : board_->Tiles()) {
            if (tile->pos.x == x && tile->pos.y == y && tile->pos.z == z) {
                return tile;
            }
        }
        return nullptr;
    }
    // A full cube of side n from the origin, kinds 1, 2, 3... in threes, in file order.
    static std::vector<PVec> Cube(int32_t n) {
        std::vector<PVec> out;
        for (int32_t x = 0; x < n; ++x) {
            for (int32_t y = 0; y < n; ++y) {
                for (int32_t z = 0; z < n; ++z) {
                    // The size is read before the new tile is added, so indices 0 to 2 get kind 1
                    // and 3 to 5 kind 2. In a cube of side 3 the middle is index 13 and gets 13 /
                    // 3 + 1 = 5.
                    out.emplace_back(x, y, z, static_cast<int32_t>(out.size() / 3) + 1);
                }
            }
        }
        return out;
    }
};

TEST_F(Board, TheDropInSpreadsTwoSecondsOverTheTilesAtMost50MsApart) {
    struct Case {
        size_t count;
        int32_t stepMs;
        float seconds;
    };
    // The step is 2000 ms over the count in whole milliseconds, capped at 50, and the total adds
    // 0.4 s for the last fall. With 300 tiles the step is 6, so 300 * 6 ms + 0.4 s = 2.2 s; with
    // 2001 it rounds down to 0 and all tiles fall together.
    const Case cases[] = {{0, 0, 0.4f},    {1, 50, 0.45f}, {30, 50, 1.9f}, {40, 50, 2.4f},
                          {100, 20, 2.4f}, {300, 6, 2.2f}, {2001, 0, 0.4f}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoardRoot::DropInStepMs(c.count), c.stepMs) << c.count;
        EXPECT_NEAR(BoardRoot::DropInSeconds(c.count), c.seconds, 1e-5f) << c.count;
    }
}

TEST_F(Board, TheCascadeClicksAboutEvery80Ms) {
    const struct {
        int32_t tiles;
        // At 50 ms a tile, 30 tiles give 15 clicks, one for every two tiles; at 20 ms, 100 tiles
        // give 20, one for every five. Both come to a click each 100 ms, the first whole number of
        // steps above 80 ms.
        int sounds;
    } cases[] = {{1, 0}, {2, 1}, {30, 15}, {100, 20}, {101, 20}};
    for (const auto& c : cases) {
        board_->Clear();
        std::vector<PVec> row;
        for (int32_t x = 0; x < c.tiles; ++x) {
            row.emplace_back(x, 0, 0, 1);
        }
        SetLayout(row);
        // Drops the sounds of the case before, so the count covers this drop-in alone.
        spy_->Clear();
        BuildAndLand();
        EXPECT_EQ(Sounds(game::TileDrop::kLandSound), c.sounds) << c.tiles << " tiles";
    }
    // Every tile goes back to the pool with the board.
    const size_t count = board_->Count();
    board_->Clear();
    EXPECT_TRUE(board_->IsEmpty());
    // The last case is the largest, so its 101 tiles are all the pool ever had to make. Boards
    // that did not give their tiles back would have left a different number.
    EXPECT_EQ(core::ObjectPool::Instance().PoolOf<Voxa3DUI>().IdleCount(), count);
}

TEST_F(Board, AShippedLevelIsBuiltBottomLayerFirstOnTheCentredRoot) {
    LoadLevel(1);
    board_->Init();
    ASSERT_EQ(board_->Count(), game::GameState::play.layout.size());
    EXPECT_EQ(boxRoot_->GetTransform().Position(),
              glm::vec3(0.0f, game::GameState::play.boardRootY, game::GameState::play.boardRootZ));
    // Multisets compare the two sides whatever their order, since the board sorts by layer and the
    // file need not, and still notice a tile that is doubled or lost.
    std::multiset<std::vector<int32_t>> fromLayout;
    for (const PVec& p : game::GameState::play.layout) {
        fromLayout.insert({p.x, p.y, p.z, p.value});
    }
    std::multiset<std::vector<int32_t>> onBoard;
    for (size_t i = 0; i < board_->Count(); ++i) {
        const Voxa3DUI* tile = board_->Item(i);
        onBoard.insert({tile->pos.x, tile->pos.y, tile->pos.z, tile->kind});
        EXPECT_EQ(tile->Anchor()->LocalPosition(), Voxa3DUI::LocalOf(tile->pos));
        if (i > 0) {
            EXPECT_LE(board_->Item(i - 1)->pos.y, tile->pos.y) << i;
        }
    }
    EXPECT_EQ(onBoard, fromLayout);
    // Each tile waits its turn: the first falls at once, the last is still hidden.
    board_->Tick(1.0f);
    EXPECT_TRUE(board_->Item(0)->IsVisible());
    EXPECT_FALSE(board_->Item(board_->Count() - 1)->IsVisible());
    EXPECT_TRUE(board_->DropInPending());
}

TEST_F(Board, TheFirstCheckRunsWhenTheDropInIsOver) {
    LoadLevel(2);
    board_->Init();
    const float ms = BoardRoot::DropInSeconds(board_->Count()) * 1000.0f;
    float elapsed = 0.0f;
    // Stops one tick short of the end: for 1900 ms it leaves at 1890, with the check still
    // pending, and the single tick further down completes the time.
    while (elapsed + 10.0f < ms) {
        board_->Tick(10.0f);
        elapsed += 10.0f;
    }
    EXPECT_TRUE(board_->DropInPending());
    EXPECT_EQ(HighlightedOnBoard(), 0u);
    // A paused game (no board ticks) holds the check back, whatever the time.
    engine::ui::Timers::Update(10.0f);
    EXPECT_TRUE(board_->DropInPending());
    board_->Tick(10.0f);
    EXPECT_FALSE(board_->DropInPending());
    EXPECT_EQ(HighlightedOnBoard(), 3u);
    // Every buried tile is hidden by then, and no falling tile shows one again.
    std::vector<bool> scanned;
    // One scan is enough for the ticks that follow, because they neither add nor take a tile.
    // Entry i answers for tile i of the list.
    game::BoardAnalyzer::ScanVisibility(board_->Tiles(), scanned);
    for (int i = 0; i < 50; ++i) {
        board_->Tick(10.0f);
    }
    for (size_t i = 0; i < board_->Count(); ++i) {
        EXPECT_EQ(board_->Item(i)->IsVisible(), scanned[i]) << i;
    }
}

TEST_F(Board, OnlyLevelsTwoAndThreeHighlightAReachableTriple) {
    const struct {
        int32_t level;
        size_t highlighted;
    } cases[] = {{1, 0}, {2, 3}, {3, 3}, {4, 0}};
    for (const auto& c : cases) {
        board_->Clear();
        LoadLevel(c.level);
        BuildAndLand();
        EXPECT_EQ(HighlightedOnBoard(), c.highlighted) << "level " << c.level;
        if (c.highlighted == 0) {
            continue;
        }
        const std::vector<Voxa3DUI*> triple = board_->Analyzer().Found();
        ASSERT_EQ(triple.size(), 3u);
        for (const Voxa3DUI* t : triple) {
            EXPECT_TRUE(t->IsVisible());
            EXPECT_EQ(t->kind, triple[0]->kind);
        }
        // A pick elsewhere leaves the hint as it is.
        auto other = std::find_if(board_->Tiles().begin(), board_->Tiles().end(), [&](const Voxa3DUI* t) {
            return t->IsVisible() && std::find(triple.begin(), triple.end(), t) == triple.end();
        });
        ASSERT_NE(other, board_->Tiles().end());
        Voxa3DUI* picked = board_->PickByTransform((*other)->Root());
        ASSERT_NE(picked, nullptr);
        // The pick has already left the board, so it must stand in the tray before AfterPick,
        // whose search counts tray tiles too.
        tray_->Insert(*picked);
        board_->AfterPick();
        EXPECT_EQ(HighlightedOnBoard(), 3u) << "level " << c.level;
        for (const Voxa3DUI* t : triple) {
            EXPECT_TRUE(t->IsHighlighted());
        }
        // A tile left here would count towards a triple in the next level's search.
        tray_->Clear();
    }
}

TEST_F(Board, ATileIsBuriedExactlyWhileItsEighteenNeighboursAreAllThere) {
    SetLayout(Cube(3));
    board_->Init();
    board_->Analyzer().UpdateVisibility();
    Voxa3DUI* middle = At(1, 1, 1);
    ASSERT_NE(middle, nullptr);
    EXPECT_FALSE(middle->IsVisible());
    // Each of the 26 shell tiles lacks some counted neighbour, so the middle is the only one
    // hidden.
    EXPECT_EQ(std::count_if(board_->Tiles().begin(), board_->Tiles().end(),
                            [](const Voxa3DUI* t) { return !t->IsVisible(); }),
              1);
    const auto& counted = BoardAnalyzer::NeighbourOffsets();
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dy == 0 && dz == 0) {
                    continue;
                }
                const glm::ivec3 d(dx, dy, dz);
                const bool counts = std::find(counted.begin(), counted.end(), d) != counted.end();
                // Edges in the x-y and y-z planes are no part of the test.
                const bool expected = !(dz == 0 && dx != 0 && dy != 0) && !(dx == 0 && dy != 0 && dz != 0);
                EXPECT_EQ(counts, expected) << dx << "," << dy << "," << dz;
                Voxa3DUI* neighbour = At(1 + dx, 1 + dy, 1 + dz);
                ASSERT_NE(neighbour, nullptr);
                // Take must refresh the visibility around the tile by itself, as the middle is
                // checked straight after it. Putting the tile back is followed by a full update,
                // which restores the starting state for the next offset.
                board_->Take(*neighbour);
                EXPECT_EQ(middle->IsVisible(), expected) << dx << "," << dy << "," << dz;
                board_->Add(*neighbour);
                board_->Analyzer().UpdateVisibility();
                EXPECT_FALSE(middle->IsVisible());
            }
        }
    }
    // Of the 26 cells around a tile, the four x-y edges and the four y-z edges drop out: 6 faces,
    // 4 x-z edges and 8 corners remain.
    EXPECT_EQ(BoardAnalyzer::NeighbourOffsets().size(), 18u);
}

TEST_F(Board, TheIndexAnswersAsTheScanOnTheLargestLevelPickByPick) {
    LoadLevel(LargestLevel());
    BuildAndLand();
    // A small layout would pass with few buried tiles and prove little about the index.
    ASSERT_GT(board_->Count(), 200u);
    std::vector<bool> scanned;
    size_t picks = 0;
    while (!board_->IsEmpty()) {
        BoardAnalyzer::ScanVisibility(board_->Tiles(), scanned);
        for (size_t i = 0; i < board_->Count(); ++i) {
            ASSERT_EQ(board_->Item(i)->IsVisible(), scanned[i]) << "pick " << picks << ", tile " << i;
        }
        bool none = false;
        bool scanNone = false;
        std::vector<Voxa3DUI*> scanFound;
        const bool found = board_->Analyzer().FindTriple(none);
        const bool scanFoundAny =
            BoardAnalyzer::ScanFindTriple(board_->Tiles(), tray_->Tiles(), scanFound, scanNone);
        ASSERT_EQ(found, scanFoundAny) << "pick " << picks;
        ASSERT_EQ(board_->Analyzer().Found(), scanFound) << "pick " << picks;
        ASSERT_EQ(none, scanNone);
        // Pick the visible tile a quarter of the way down the list; a tray of up to two keeps
        // tray tiles in the search.
        std::vector<Voxa3DUI*> visible;
        for (Voxa3DUI* t : board_->Tiles()) {
            if (t->IsVisible()) {
                visible.push_back(t);
            }
        }
        // A board with tiles left must show at least one, or the player would be stuck and the
        // pick below would read from an empty list.
        ASSERT_FALSE(visible.empty());
        Voxa3DUI* picked = board_->PickByTransform(visible[visible.size() / 4]->Root());
        ASSERT_NE(picked, nullptr);
        // Emptied at two, the tray never gets a third tile, so no triple can form there and ask
        // the window to shift the board halfway through.
        if (tray_->Tiles().size() >= 2) {
            tray_->Clear();
        }
        tray_->Insert(*picked);
        ++picks;
    }
    EXPECT_EQ(picks, game::GameState::play.layout.size());
}

TEST_F(Board, TrayTilesCountTowardsATripleAndBuriedTilesDoNot) {
    // Every tile of the cube's shell is of its own kind; the buried middle is of kind 50, and two
    // more tiles of kind 50 stand in the tray.
    std::vector<PVec> cube = Cube(3);
    int32_t kind = 1;
    for (PVec& p : cube) {
        // The shell gets kinds 1 to 26, none of them twice and none equal to 50, so kind 50 is the
        // only one that can make a triple.
        p.value = (p.x == 1 && p.y == 1 && p.z == 1) ? 50 : kind++;
    }
    cube.emplace_back(9, 9, 9, 50);
    cube.emplace_back(9, 9, 7, 50);
    SetLayout(cube);
    board_->Init();
    Voxa3DUI* a = At(9, 9, 9);
    Voxa3DUI* b = At(9, 9, 7);
    board_->Take(*a);
    board_->Take(*b);
    tray_->Insert(*a);
    tray_->Insert(*b);
    bool none = false;
    // Two tiles in the tray and one under cover are three of a kind, yet the middle cannot be
    // reached.
    EXPECT_FALSE(board_->Analyzer().FindTriple(none));
    EXPECT_TRUE(none);

    // Takes the middle's neighbour on the +z face, which is enough to uncover it.
    board_->Take(*At(1, 1, 2));
    Voxa3DUI* middle = At(1, 1, 1);
    ASSERT_TRUE(middle->IsVisible());
    ASSERT_TRUE(board_->Analyzer().FindTriple(none));
    // The order is part of the answer: board tiles first, then tray tiles as they were inserted.
    EXPECT_EQ(board_->Analyzer().Found(), (std::vector<Voxa3DUI*>{middle, a, b}));
    board_->Analyzer().HighlightFound(true);
    EXPECT_TRUE(a->IsHighlighted());
    board_->Analyzer().FindTriple(none);
    // An earlier search had set the flag to true; one that succeeds has to write false and not
    // just leave it.
    EXPECT_FALSE(none);
}

TEST_F(Board, AfterAPickWithNoReachableTripleTheBoardRearranges) {
    // Kinds 1 and 2 occur twice and kind 3 once, so no order of picks can give a triple.
    SetLayout({PVec(0, 0, 0, 1), PVec(1, 0, 0, 2), PVec(2, 0, 0, 3), PVec(3, 0, 0, 1), PVec(4, 0, 0, 2)});
    int reshuffles = 0;
    board_->reshuffle = [&reshuffles] { ++reshuffles; };
    board_->Init();
    board_->AfterPick();
    EXPECT_EQ(reshuffles, 1);
    bool none = false;
    EXPECT_FALSE(board_->Analyzer().FindTriple(none));
    EXPECT_TRUE(board_->Analyzer().Found().empty());
}

TEST_F(Board, ATapTakesOnlyAnIdleBoardTile) {
    SetLayout({PVec(0, 0, 0, 1), PVec(1, 0, 0, 1), PVec(2, 0, 0, 1)});
    board_->Init();  // Dropping in: no tile can be taken yet.
    Voxa3DUI* first = board_->Item(0);
    EXPECT_EQ(board_->PickByTransform(first->Root()), nullptr);
    EXPECT_EQ(board_->PickByTransform(nullptr), nullptr);
    EXPECT_EQ(board_->PickByTransform(&boxRoot_->GetTransform()), nullptr);
    EXPECT_EQ(board_->Count(), 3u);
    // Three tiles need 3 * 50 + 400 = 550 ms to land; 1000 ms leaves room to spare.
    for (int i = 0; i < 100; ++i) {
        board_->Tick(10.0f);
    }
    spy_->Clear();
    Voxa3DUI* tile = board_->Item(1);
    EXPECT_EQ(board_->PickByTransform(tile->Root()), tile);
    EXPECT_EQ(board_->Count(), 2u);
    EXPECT_TRUE(tile->detached);
    EXPECT_EQ(tile->Root()->Parent(), nullptr);
    EXPECT_EQ(Sounds(BoardRoot::kPickSound), 1);
    EXPECT_EQ(board_->PickByTransform(tile->Root()), nullptr);
    // A picked tile belongs to the caller. It never went into the tray here, so the test hands it
    // back to the pool.
    core::ObjectPool::Instance().Release(tile);
}

TEST_F(Board, TheTileOfAKindByCountAndTheFirstOfAKindTakenEvenWhenBuried) {
    std::vector<PVec> cube = Cube(3);
    for (PVec& p : cube) {
        // The shell alternates by the parity of x + y + z, which gives 14 tiles of kind 1 and 12
        // of kind 2; the buried middle alone is of kind 7.
        p.value = (p.x == 1 && p.y == 1 && p.z == 1) ? 7 : 1 + (p.x + p.y + p.z) % 2;
    }
    SetLayout(cube);
    board_->Init();
    board_->Analyzer().UpdateVisibility();
    std::vector<Voxa3DUI*> ones;
    for (Voxa3DUI* t : board_->Tiles()) {
        if (t->kind == 1) {
            ones.push_back(t);
        }
    }
    EXPECT_EQ(board_->TileOfKind(1, 0), ones.front());
    EXPECT_EQ(board_->TileOfKind(1, 2), ones[2]);
    // The second argument counts from zero in board order, and a count past the end gives the last
    // tile of the kind.
    EXPECT_EQ(board_->TileOfKind(1, 100), ones.back());
    EXPECT_EQ(board_->TileOfKind(99, 0), nullptr);
    EXPECT_EQ(board_->FirstKind(), board_->Item(0)->kind);

    Voxa3DUI* middle = board_->TakeKind(7);
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->pos.SamePosition(1.0f, 1.0f, 1.0f));
    // Taken from under cover, the tile has to be shown, since nothing on the board will uncover it
    // any more.
    EXPECT_TRUE(middle->IsVisible());
    EXPECT_EQ(board_->Count(), 26u);
    EXPECT_EQ(board_->TakeKind(7), nullptr);
    core::ObjectPool::Instance().Release(middle);
}

TEST_F(Board, WithEveryTileOffScreenAPickTellsThePlayerToTurnTheShape) {
    SetLayout({PVec(0, 0, 0, 1), PVec(1, 0, 0, 1), PVec(2, 0, 0, 1)});
    BuildAndLand();
    board_->Take(*board_->Item(0));
    EXPECT_TRUE(window_->tips.empty());
    // Moving the root carries both remaining tiles out of the camera's view; the take before it
    // had left tiles on screen and gave no tip.
    boxRoot_->GetTransform().SetPosition({500.0f, 0.0f, 0.0f});
    board_->Take(*board_->Item(0));
    ASSERT_EQ(window_->tips.size(), 1u);
    // The shown language's text, its placeholder a line break.
    EXPECT_EQ(window_->tips[0], "Out of view!\nTurn the board!");
    // The last tile leaves an empty board, where there is nothing to turn into view, so no second
    // tip comes.
    board_->Take(*board_->Item(0));
    EXPECT_EQ(window_->tips.size(), 1u);
}

TEST_F(Board, WithoutABoardRootTheBoardSaysSoAndStaysEmpty) {
    std::vector<std::string> errors;
    const int hook = engine::Log::AddHook([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    engine::Log::SetStderr(false);
    // The board finds its root by name, so renaming it is the same as having none. The level is
    // loaded all the same, so an empty board can only come from the missing root.
    boxRoot_->SetName("Elsewhere");
    LoadLevel(1);
    game::BoardRoot orphan(*window_);
    orphan.Init();
    orphan.AfterPick();
    orphan.Tick(16.0f);
    engine::Log::SetStderr(true);
    // The hook writes to a vector local to this test and must be gone before that vector is.
    engine::Log::RemoveHook(hook);
    EXPECT_TRUE(orphan.IsEmpty());
    EXPECT_EQ(orphan.FirstKind(), -1);
    EXPECT_EQ(orphan.TileOfKind(1, 0), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("BoxRoot"), std::string::npos);
}

}  // namespace
