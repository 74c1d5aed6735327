/*
 * Feeds tiles into the tray as strings of letters and checks order, slots, locking, matching and
 * what the game window is told. An insertion places the tile in the row and starts its flight; the
 * ticks then land it, take matched triples out, shrink them and move the rest up. Tiles inserted
 * with no ticks between them are all still in flight, which lets the tests look at a row before
 * matching changes it. A tile that the tray refuses or pops is released by the test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/bus/ObjectPool.h"
#include "engine/scene/Camera.h"
#include "game/board/BoardFixture.h"
#include "game/board/CameraCenter.h"
#include "game/tray/SlotTray.h"
#include "game/tray/TilesGroup.h"

namespace {

using game::PVec;
using game::SlotTray;
using game::Voxa3DUI;

// Kinds by letter: 'A' is kind 1, 'B' kind 2 and so on.
int32_t KindOf(char letter) {
    return letter - 'A' + 1;
}

class Tray : public test::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        SetLayout({PVec(0, 0, 0, 1)});
    }
    // A tile of the kind, taken off the board as a tap takes it.
    Voxa3DUI* Tile(char letter) {
        // Made at the layout's single point and not added to the board's list; until the tray
        // takes it, the test has to release it.
        Voxa3DUI* tile = Voxa3DUI::Create(boxRoot_->GetTransform(), PVec(0, 0, 0, KindOf(letter)));
        tile->Detach();
        return tile;
    }
    // Inserts each letter's tile; the result of the last insertion.
    bool InsertAll(const std::string& letters) {
        bool locked = false;
        for (char c : letters) {
            // Each result overwrites the one before. Letters after a lock would make tiles that
            // the tray refuses and nobody releases, so a string should stop at the seventh unless
            // it holds a triple.
            locked = tray_->Insert(*Tile(c));
        }
        return locked;
    }
    std::string Kinds() const {
        std::string out;
        for (const Voxa3DUI* t : tray_->Tiles()) {
            out += static_cast<char>('A' + t->kind - 1);
        }
        return out;
    }
    // Frames of 10 ms until every tray tile has landed (and the pass after it has run).
    void Land() {
        for (int i = 0; i < 60; ++i) {
            tray_->Tick(10.0f);
        }
    }
    int Vibrations() const { return spy_->Count(core::MsgId::SetVibrator); }
};

TEST_F(Tray, ATileGoesRightAfterTheLastTileOfItsKind) {
    struct Case {
        const char* before;
        char added;
        const char* after;
        size_t index;
        bool locked;
        int shifts;
    };
    // "AABBCC" plus A goes to index 2, after the second A, and makes a triple, so seven tiles do
    // not lock. In the two long cases the third A asks for a shift, and so do the four tiles after
    // it and the added one: 1 + 4 + 1 = 6.
    const Case cases[] = {
        {"", 'A', "A", 0, false, 0},
        {"AB", 'C', "ABC", 2, false, 0},
        {"ABB", 'A', "AABB", 1, false, 0},
        {"ABA", 'B', "AABB", 3, false, 0},  // ABA cannot stand: the second A joins the first.
        {"AA", 'A', "AAA", 2, false, 1},
        {"ABCDEF", 'G', "ABCDEFG", 6, true, 0},
        {"AABBCC", 'A', "AAABBCC", 2, false, 1},
        {"AABBCC", 'D', "AABBCCD", 6, true, 0},
        {"ABCDEF", 'F', "ABCDEFF", 6, true, 0},
        // While a triple waits to vanish the tray holds more than seven: the eighth tile goes
        // after its kind (or at the end) and flies to the last slot, the runs stay whole. (Each
        // tile placed while the triple waits asks the board to shift.)
        {"AAABBCC", 'D', "AAABBCCD", 6, false, 6},
        {"AAABBCC", 'B', "AAABBBCC", 5, false, 6},
    };
    for (const Case& c : cases) {
        tray_->Clear();
        window_->shifts = 0;
        InsertAll(c.before);
        Voxa3DUI* added = Tile(c.added);
        const bool locked = tray_->Insert(*added);
        EXPECT_EQ(Kinds(), c.after) << c.before << " + " << c.added;
        EXPECT_EQ(locked, c.locked) << c.before << " + " << c.added;
        EXPECT_EQ(tray_->Locked(), c.locked);
        EXPECT_EQ(window_->shifts, c.shifts) << c.before << " + " << c.added;
        EXPECT_EQ(added->slotIndex, static_cast<int32_t>(c.index)) << c.before << " + " << c.added;
        EXPECT_TRUE(added->IsFlying());
        EXPECT_FALSE(added->Spin().IsDone());
        // Every tile is sent to its own slot.
        for (size_t j = 0; j < tray_->Tiles().size(); ++j) {
            // Slots end at 6: with eight tiles the one at index 7 shares the last slot.
            EXPECT_EQ(tray_->Tiles()[j]->slotIndex, static_cast<int32_t>(std::min<size_t>(j, 6)))
                << c.before << " + " << c.added;
        }
    }
}

TEST_F(Tray, ALockedTrayRefusesEveryTileUntilCleared) {
    EXPECT_TRUE(InsertAll("ABCDEFG"));
    Voxa3DUI* extra = Tile('A');
    // True means locked, not accepted: the refused tile is not in the tray and goes back by hand.
    EXPECT_TRUE(tray_->Insert(*extra));
    EXPECT_EQ(tray_->Tiles().size(), 7u);
    core::ObjectPool::Instance().Release(extra);
    // Landing changes nothing: there is no triple.
    Land();
    EXPECT_TRUE(tray_->Locked());
    EXPECT_EQ(tray_->Tiles().size(), 7u);
    tray_->Clear();
    EXPECT_FALSE(tray_->Locked());
    EXPECT_FALSE(tray_->HasTiles());
    EXPECT_FALSE(InsertAll("A"));
}

TEST_F(Tray, TheRunLengthIsTheLastRunOrThreeOnceAnyRunReachesIt) {
    const struct {
        const char* tiles;
        int32_t run;
    } cases[] = {{"", 0},     {"A", 1},     {"AB", 1},   {"ABB", 2},
                 {"AAAB", 3}, {"AABBB", 3}, {"AAAA", 3}, {"AABC", 1}};
    // No ticks run, so triples are still in the row. "AAAB" ends in a run of one but answers 3 for
    // its As, and "AAAA" is held at 3.
    for (const auto& c : cases) {
        tray_->Clear();
        InsertAll(c.tiles);
        EXPECT_EQ(tray_->RunLength(), c.run) << c.tiles;
    }
}

TEST_F(Tray, ThreeOfAKindVanishTheFrameTheLastLandsAndPayAStarEach) {
    InsertAll("AA");
    Land();
    ASSERT_EQ(tray_->Tiles().size(), 2u);
    spy_->Clear();
    Voxa3DUI* third = Tile('A');
    tray_->Insert(*third);
    EXPECT_EQ(window_->shifts, 1);  // At once, before anything lands.
    int frames = 0;
    while (tray_->Vanishing().empty() && frames < 100) {
        tray_->Tick(10.0f);
        ++frames;
        // Every frame without a vanish must find the third tile in the air, so landing and
        // vanishing fall in one tick.
        if (tray_->Vanishing().empty()) {
            ASSERT_TRUE(third->IsFlying()) << frames;
        }
    }
    EXPECT_TRUE(tray_->Tiles().empty());
    EXPECT_EQ(tray_->Vanishing().size(), 3u);
    ASSERT_EQ(window_->triples.size(), 1u);
    EXPECT_EQ(window_->triples[0].count, 1);
    EXPECT_EQ(window_->triples[0].kind, KindOf('A'));
    ASSERT_EQ(window_->stars.size(), 3u);
    // The triple sat in slots 0 to 2, and each star starts from its tile's slot, in order.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window_->stars[static_cast<size_t>(i)], tray_->SlotUI()[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Sounds(SlotTray::kMatchSound), 1);
    EXPECT_EQ(Vibrations(), 1);
    // The shrink takes about a third of a second; then the tiles go back to the pool.
    Land();
    EXPECT_TRUE(tray_->Vanishing().empty());
    EXPECT_EQ(core::ObjectPool::Instance().PoolOf<Voxa3DUI>().IdleCount(), 3u);
    EXPECT_EQ(Sounds(SlotTray::kMatchSound), 1);
}

TEST_F(Tray, NothingVanishesWhileATileOfTheTripleIsStillFlying) {
    InsertAll("A");
    Land();
    InsertAll("A");
    // A lead of 200 ms keeps the second and third landings apart.
    for (int i = 0; i < 20; ++i) {
        tray_->Tick(10.0f);
    }
    Voxa3DUI* last = Tile('A');
    tray_->Insert(*last);
    // The second lands first: two arrived, one in flight.
    while (tray_->Tiles()[1]->IsFlying()) {
        tray_->Tick(10.0f);
    }
    tray_->Tick(10.0f);
    EXPECT_TRUE(last->IsFlying());
    EXPECT_TRUE(tray_->Vanishing().empty());
    EXPECT_EQ(tray_->Tiles().size(), 3u);
    Land();
    EXPECT_TRUE(tray_->Tiles().empty());
    EXPECT_EQ(window_->stars.size(), 3u);
}

TEST_F(Tray, MatchingPassesTakeWholeTriplesOfArrivedTilesByKind) {
    struct Case {
        const char* tiles;
        const char* left;
        size_t stars;
        std::vector<std::pair<int32_t, int32_t>> triples;
    };
    // "BAAAB" stands as BBAAA, since the last B joins the first, and loses its As. Six of a kind
    // come as one report of 2, while two kinds come as two reports in row order.
    const Case cases[] = {
        {"AAAA", "A", 3, {{1, 1}}},          {"AAAAAA", "", 6, {{2, 1}}}, {"BAAAB", "BB", 3, {{1, 1}}},
        {"AAABBB", "", 6, {{1, 1}, {1, 2}}}, {"AABBC", "AABBC", 0, {}},
    };
    for (const Case& c : cases) {
        tray_->Clear();
        window_->triples.clear();
        window_->stars.clear();
        InsertAll(c.tiles);
        Land();
        Land();
        EXPECT_EQ(Kinds(), c.left) << c.tiles;
        EXPECT_EQ(window_->stars.size(), c.stars) << c.tiles;
        std::vector<std::pair<int32_t, int32_t>> seen;
        for (const auto& t : window_->triples) {
            seen.emplace_back(t.count, t.kind);
        }
        EXPECT_EQ(seen, c.triples) << c.tiles;
    }
}

TEST_F(Tray, OfFourTheFirstThreeInTrayOrderVanish) {
    InsertAll("AAA");
    Voxa3DUI* fourth = Tile('A');
    // Goes in behind the other three, so it is the one left over: 4 = 3 + 1.
    tray_->Insert(*fourth);
    Land();
    ASSERT_EQ(tray_->Tiles().size(), 1u);
    EXPECT_EQ(tray_->Tiles()[0], fourth);
}

TEST_F(Tray, TheTilesBehindCloseTheGapWhenTheShrinkingOnesAreGone) {
    InsertAll("AAB");
    Land();
    Voxa3DUI* b = tray_->Tiles()[2];
    EXPECT_EQ(b->slotIndex, 2);
    // The third A takes index 2 and pushes B to slot 3. Once the As are gone, B is sent to slot 0,
    // and the second wait gives its model time to get there.
    InsertAll("A");
    EXPECT_EQ(b->slotIndex, 3);
    Land();
    ASSERT_EQ(tray_->Tiles().size(), 1u);
    EXPECT_EQ(b->slotIndex, 0);
    Land();
    EXPECT_LT(glm::distance(b->Position(), tray_->SlotWorld()[0]), 1e-3f);
}

TEST_F(Tray, FindKindAnswersTheFirstArrivedPairOrTheLastKind) {
    struct Case {
        const char* landed;
        const char* flying;
        int32_t pairOnly;
        int32_t any;
    };
    const Case cases[] = {
        {"", "", -1, -1},
        {"ABB", "", KindOf('B'), KindOf('B')},
        {"ABC", "", -1, KindOf('C')},
        {"AABB", "", KindOf('A'), KindOf('A')},
        {"A", "A", -1, KindOf('A')},  // The second A is still in the air.
        {"", "AA", -1, -1},
    };
    for (const Case& c : cases) {
        tray_->Clear();
        InsertAll(c.landed);
        Land();
        // No ticks after this, so these tiles count as not arrived: "A" plus "A" is no pair, and
        // with nothing landed even the last kind is -1.
        InsertAll(c.flying);
        EXPECT_EQ(tray_->FindKind(true), c.pairOnly) << c.landed << "+" << c.flying;
        EXPECT_EQ(tray_->FindKind(false), c.any) << c.landed << "+" << c.flying;
    }
}

TEST_F(Tray, RoomForTwoAndTheRightmostTileForUndo) {
    EXPECT_FALSE(tray_->HasTiles());
    EXPECT_EQ(tray_->PopLast(), nullptr);
    InsertAll("ABCAB");  // A A B B C
    // Five of seven slots are taken, so two are free; D leaves one.
    EXPECT_TRUE(tray_->HasRoomForTwo());
    InsertAll("D");
    EXPECT_FALSE(tray_->HasRoomForTwo());
    Voxa3DUI* last = tray_->PopLast();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->kind, KindOf('D'));
    EXPECT_EQ(Kinds(), "AABBC");
    core::ObjectPool::Instance().Release(last);
}

TEST_F(Tray, SlotsComeFromTheTileComChildrenAndMakeTheMarkersOnce) {
    const engine::Camera* flyBox = rig_->FlyBox;
    ASSERT_NE(flyBox, nullptr);
    for (size_t i = 0; i < 7; ++i) {
        // _TileCom at (10, 1050) plus the slot's (50 + 100 i, 50): slot 2 is at (260, 1100). The
        // UI point is one unit further on both axes, while the world point projects to the origin
        // itself.
        const glm::vec2 origin(60.0f + 100.0f * static_cast<float>(i), 1100.0f);
        EXPECT_EQ(tray_->SlotUI()[i], origin + glm::vec2(1.0f)) << i;
        const glm::vec3 screen = flyBox->WorldToScreenPoint(tray_->SlotWorld()[i]);
        EXPECT_NEAR(screen.x, origin.x, 1e-2f) << i;
        EXPECT_NEAR(screen.y, origin.y, 1e-2f) << i;
        EXPECT_NEAR(screen.z, SlotTray::kSlotDepth, 1e-3f) << i;
        engine::Transform* marker = rig_->Marker(static_cast<int>(i));
        ASSERT_NE(marker, nullptr);
        EXPECT_LT(glm::distance(marker->Position(), tray_->SlotWorld()[i]), 1e-4f);
    }
    engine::Transform* first = rig_->Marker(0);
    // A second tray on the same rig must reuse the markers rather than make new ones.
    SlotTray second(*window_);
    EXPECT_EQ(rig_->Marker(0), first);

    // A landed tile takes its slot marker's turn and the tray's tile size (and spins on from there).
    Voxa3DUI* tile = Tile('A');
    tray_->Insert(*tile);
    while (tile->IsFlying()) {
        tray_->Tick(10.0f);
    }
    // Compared on the landing frame, before the spin turns the tile away. A quaternion and its
    // negative are the same turn, hence the absolute value.
    const glm::quat turn = rig_->Marker(0)->Rotation();
    EXPECT_NEAR(std::abs(glm::dot(tile->Rotation(), turn)), 1.0f, 1e-4f);
    EXPECT_NEAR(tile->LocalScale().x, rig_->TrayScale(), 1e-5f);
}

TEST_F(Tray, AGroupCountsItsTriples) {
    game::TilesGroup* group = game::TilesGroup::Get();
    EXPECT_EQ(group->Kind(), -1);
    for (int i = 0; i < 7; ++i) {
        group->Add(*Tile('C'));
    }
    // 7 / 3 gives two whole triples, six tiles, with one left over; index 7 is one past the end
    // and answers null.
    EXPECT_EQ(group->Count(), 7u);
    EXPECT_EQ(group->Triples(), 2u);
    EXPECT_EQ(group->TripleTiles(), 6u);
    EXPECT_EQ(group->Kind(), KindOf('C'));
    EXPECT_EQ(group->Item(7), nullptr);
    core::ObjectPool::Instance().Release(group);
    // A group taken after the release must start empty, even if it is the same object.
    EXPECT_EQ(game::TilesGroup::Get()->Count(), 0u);
}

}  // namespace
