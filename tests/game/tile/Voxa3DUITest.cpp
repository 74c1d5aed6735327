/*
 * Puts one pooled tile through its motions by calling its ticks with chosen frame times, so
 * position, scale and visibility can be checked at exact moments. The setup fixes the layout's
 * centre, which turns layout points into local positions; a motion is then started, ticked and
 * compared with its home, its anchor or its target. IsIdle tells whether a board motion is over,
 * while Tick's return value reports the arrival of a tile off the board. The tile is handed back
 * before the base class frees the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/bus/ObjectPool.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/tile/PuzzleFixture.h"
#include "game/tile/TileDrop.h"
#include "game/tile/TilePath.h"
#include "game/tile/Voxa3DUI.h"

namespace {

using game::PVec;
using game::Voxa3DUI;

// One tile of a shipped kind on the board root, its layout centred on (1, 1, 1).
class TileMotions : public test::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // Centre (1, 1, 1) puts the second point at (2, 2, 2) - (1, 1, 1) = (1, 1, 1), the home
        // the tests expect.
        SetLayout({PVec(0, 0, 0, kKind), PVec(2, 2, 2, kKind)});
        tile_ = Voxa3DUI::Create(boxRoot_->GetTransform(), game::GameState::play.layout[1]);
    }
    void ReleaseAll() override {
        // The release test hands the tile back itself and clears the pointer, so null must be
        // accepted here.
        if (tile_ != nullptr) {
            core::ObjectPool::Instance().Release(tile_);
            tile_ = nullptr;
        }
    }
    // Ticks in frames of ms until the tick reports arrival; the count of ticks that did.
    int TickFrames(int frames, float ms) {
        int arrivals = 0;
        // Goes on after an arrival, so a second report would raise the count to 2.
        for (int i = 0; i < frames; ++i) {
            arrivals += tile_->Tick(ms) ? 1 : 0;
        }
        return arrivals;
    }

    static constexpr int32_t kKind = 93;
    Voxa3DUI* tile_ = nullptr;
};

TEST_F(TileMotions, SetupPutsTheModelAndAnchorAtHomeWithTheKindsSkin) {
    ASSERT_NE(tile_->Root(), nullptr);
    // Model root and anchor are siblings: the anchor can mark the home while the model is away
    // from it.
    EXPECT_EQ(tile_->Root()->Parent(), &boxRoot_->GetTransform());
    EXPECT_EQ(tile_->Anchor()->Parent(), &boxRoot_->GetTransform());
    EXPECT_EQ(tile_->LocalPosition(), glm::vec3(1.0f));
    EXPECT_EQ(tile_->Anchor()->LocalPosition(), glm::vec3(1.0f));
    EXPECT_EQ(tile_->LocalScale(), Voxa3DUI::DEFULT_SIZE);
    EXPECT_EQ(Voxa3DUI::DEFULT_SIZE, glm::vec3(1.05f));
    EXPECT_EQ(tile_->kind, kKind);
    EXPECT_TRUE(tile_->IsVisible());
    EXPECT_TRUE(tile_->IsIdle());
    auto* renderer = tile_->Visual()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->Mesh(), nullptr);
    EXPECT_NE(renderer->GetMaterial().MainTexture(), nullptr);
}

TEST_F(TileMotions, TheModelAndSkinFoldersFollowTheHostVersion) {
    struct Case {
        int32_t version;
        const char* model;
        const char* skin;
    };
    // The last version before each change and the first one after it; -1 gets the same paths as
    // 21.
    const Case cases[] = {
        {-1, "models/Item", "skins/apple"},   {21, "models/Item", "skins/apple"},
        {22, "models/Item", "skins3/apple"},  {25, "models/Item", "skins3/apple"},
        {26, "models/Item2", "skins3/apple"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Voxa3DUI::ModelPath(c.version), c.model) << c.version;
        EXPECT_EQ(Voxa3DUI::SkinPath("apple", c.version), c.skin) << c.version;
    }
}

TEST_F(TileMotions, ADelayedDropHidesTheTileThenFallsSixUnitsIn100Ms) {
    tile_->StartDrop(300, false);
    const glm::vec3 home(1.0f);
    EXPECT_EQ(tile_->LocalPosition(), home + glm::vec3(0.0f, 6.0f, 0.0f));
    EXPECT_FALSE(tile_->IsIdle());
    for (int i = 0; i < 29; ++i) {
        tile_->Tick(10.0f);
        ASSERT_FALSE(tile_->IsVisible()) << "after " << (i + 1) * 10 << " ms";
    }
    tile_->Tick(10.0f);  // 300 ms: the wait is over, and this frame's time already falls.
    EXPECT_TRUE(tile_->IsVisible());
    // Six units in 100 ms is 0.06 per ms: 10 ms leave 5.4 to fall, 50 ms leave 3.
    EXPECT_NEAR(tile_->LocalPosition().y, 1.0f + 5.4f, 1e-4f);
    tile_->Tick(40.0f);
    EXPECT_NEAR(tile_->LocalPosition().y, 1.0f + 3.0f, 1e-4f);
    EXPECT_FALSE(tile_->IsIdle());
    tile_->Tick(50.0f);
    EXPECT_EQ(tile_->LocalPosition(), home);
    EXPECT_TRUE(tile_->IsIdle());
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 0);
}

TEST_F(TileMotions, ADropWithSoundPlaysItOnLandingOnly) {
    tile_->StartDrop(0, true);
    // 60 ms is short of the 100 ms fall and 120 ms is past it; the third tick finds nothing left
    // to land.
    tile_->Tick(60.0f);
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 0);
    tile_->Tick(60.0f);
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 1);
    tile_->Tick(60.0f);
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 1);
}

TEST_F(TileMotions, AFlightReportsArrivalOnceTheFrameItLands) {
    tile_->Detach();
    const glm::vec3 target = tile_->Position() + glm::vec3(0.0f, -8.0f, 0.0f);
    tile_->FlyTo(target, 0.006f, 3, 0.00009f, true);
    EXPECT_TRUE(tile_->IsFlying());
    EXPECT_EQ(tile_->slotIndex, 3);
    // speed 0.006 + 0.00009 t per ms: progress 8 after about 370 ms.
    int frame = 0;
    bool arrived = false;
    while (!arrived && frame < 100) {
        arrived = tile_->Tick(10.0f);
        ++frame;
        if (!arrived) {
            ASSERT_TRUE(tile_->IsFlying());
        }
    }
    EXPECT_TRUE(arrived);
    EXPECT_GE(frame * 10, 340);
    EXPECT_LE(frame * 10, 400);
    EXPECT_FALSE(tile_->IsFlying());
    EXPECT_LT(glm::distance(tile_->Position(), target), 1e-4f);
    EXPECT_NEAR(tile_->LocalScale().x, rig_->TrayScale(), 1e-5f);
    EXPECT_EQ(TickFrames(50, 10.0f), 0);
}

TEST_F(TileMotions, AShiftToAnotherSlotIsNoArrival) {
    tile_->Detach();
    // Uses up that one report before the shift starts, so the 0 counted below speaks for the shift
    // alone.
    EXPECT_EQ(tile_->Tick(10.0f), true);  // Taken off the board: the first quiet tick counts.
    tile_->FlyTo(tile_->Position() + glm::vec3(2.0f, 0.0f, 0.0f), 0.005f, 4, 0.00035f, false);
    EXPECT_FALSE(tile_->IsFlying());
    // Even at the starting speed of 0.005 the 2 units take 400 ms, the time ticked here.
    EXPECT_EQ(TickFrames(40, 10.0f), 0);
}

TEST_F(TileMotions, AFlightToAPointCloserThanATenthOnlyChangesTheSlot) {
    tile_->Detach();
    const glm::vec3 before = tile_->Position();
    tile_->FlyTo(before + glm::vec3(0.05f, 0.0f, 0.0f), 0.006f, 5, 0.00009f, true);
    EXPECT_EQ(tile_->slotIndex, 5);
    EXPECT_FALSE(tile_->IsFlying());
    EXPECT_TRUE(tile_->Fly().IsDone());
    tile_->Tick(100.0f);
    EXPECT_EQ(tile_->Position(), before);
    // No flight took place, so the tile also keeps its board size rather than the tray's.
    EXPECT_EQ(tile_->LocalScale(), Voxa3DUI::DEFULT_SIZE);
}

TEST_F(TileMotions, AReturnFromFiveUnitsLandsOnTheAnchorAfter500Ms) {
    tile_->Detach();
    const glm::vec3 anchor = tile_->AnchorPosition();
    tile_->SetPosition(anchor + glm::vec3(5.0f, 0.0f, 0.0f));
    // Set by hand to a smaller size, so that the last check shows the return growing it back to
    // 1.05.
    tile_->SetLocalScale(glm::vec3(0.46f));
    tile_->ReturnTo(boxRoot_->GetTransform());
    EXPECT_EQ(tile_->Root()->Parent(), &boxRoot_->GetTransform());
    EXPECT_FALSE(tile_->IsIdle());
    for (int i = 0; i < 48; ++i) {
        tile_->Tick(10.0f);
    }
    EXPECT_FALSE(tile_->IsIdle());  // 480 ms: 0.1 units short.
    tile_->Tick(10.0f);
    tile_->Tick(10.0f);
    EXPECT_TRUE(tile_->IsIdle());
    EXPECT_LT(glm::distance(tile_->Position(), anchor), 1e-4f);
    EXPECT_EQ(tile_->LocalScale(), glm::vec3(1.05f));
}

TEST_F(TileMotions, ASlideMovesTheHomeAtOnceAndTheModelIn100Ms) {
    tile_->SlideTo(PVec(3, 2, 2, kKind));
    // Position and anchor change before any tick, so code that reads them sees the new place while
    // the model is still moving. (3, 2, 2) less the centre is (2, 1, 1).
    EXPECT_EQ(tile_->pos, PVec(3, 2, 2, kKind));
    EXPECT_EQ(tile_->Anchor()->LocalPosition(), glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_FALSE(tile_->IsIdle());
    tile_->Tick(50.0f);
    EXPECT_NEAR(tile_->LocalPosition().x, 1.5f, 1e-5f);
    tile_->Tick(50.0f);
    EXPECT_EQ(tile_->LocalPosition(), glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(tile_->IsIdle());
}

TEST_F(TileMotions, APathRunsAlongXThenYThenZWithAClickPerLeg) {
    tile_->PathTo(PVec(0, 0, 0, kKind));
    // From (1, 1, 1) each leg changes one coordinate by 2 units; two ticks of 90 ms end exactly on
    // the corner, with no time carried into the next leg.
    const glm::vec3 points[] = {{-1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}};
    for (int leg = 0; leg < 3; ++leg) {
        EXPECT_FALSE(tile_->IsIdle());
        tile_->Tick(90.0f);
        tile_->Tick(90.0f);
        EXPECT_EQ(tile_->LocalPosition(), points[leg]) << "leg " << leg;
        EXPECT_EQ(Sounds(game::TilePath::kLegSound), leg + 1);
    }
    EXPECT_TRUE(tile_->IsIdle());
}

TEST_F(TileMotions, AShrinkEndsWhenTheTileIsGoneAndItsTimeIsUp) {
    tile_->StartShrink(500.0f);
    // Reach 0.0055 per ms against a scale of length 1.05 * sqrt(3) (about 1.82).
    float elapsed = 0.0f;
    while (!tile_->Shrink().Shrunk() && elapsed < 1000.0f) {
        EXPECT_FALSE(tile_->TickShrink(10.0f));
        elapsed += 10.0f;
    }
    EXPECT_EQ(tile_->LocalScale(), glm::vec3(0.0f));
    // 1.82 / 0.0055 is about 331 ms, inside the 300 to 340 allowed.
    EXPECT_NEAR(elapsed, 320.0f, 20.0f);
    // Shrunk, but half a second was asked for.
    bool done = false;
    // Keeps adding to the same elapsed time: the shrink is done when both the scale is zero and
    // the 500 ms have passed.
    while (!done && elapsed < 1000.0f) {
        done = tile_->TickShrink(10.0f);
        elapsed += 10.0f;
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(elapsed, 500.0f, 10.0f);
}

TEST_F(TileMotions, ATrayTileSpinsAboutItsForwardAxisThirtyDegreesASecond) {
    tile_->StartSpin();
    const glm::quat before = tile_->Rotation();
    tile_->Tick(1000.0f);
    // Inverse of the old turn times the new one gives the change in the tile's own frame, where
    // forward is z. The sign of the axis is left open.
    const glm::quat turn = glm::inverse(before) * tile_->Rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.0f, 1e-4f);
    tile_->StopSpin();
    const glm::quat stopped = tile_->Rotation();
    tile_->Tick(1000.0f);
    EXPECT_EQ(tile_->Rotation(), stopped);
}

TEST_F(TileMotions, ReleaseParksTheModelSwitchedOffWithEveryMotionStopped) {
    tile_->StartDrop(100, false);
    tile_->SlideTo(PVec(1, 1, 1, kKind));
    tile_->Detach();
    Voxa3DUI* parked = tile_;
    core::ObjectPool::Instance().Release(tile_);
    tile_ = nullptr;
    EXPECT_EQ(parked->Position(), glm::vec3(9999.0f));
    EXPECT_FALSE(parked->IsVisible());
    EXPECT_TRUE(parked->IsIdle());
    // Detach left an arrival to report, as the shift test shows; the release has to drop it, or
    // this tick would return true.
    EXPECT_FALSE(parked->Tick(10.0f));

    // The pool hands the same object out again, set up afresh with its old model.
    engine::GameObject* model = parked->Visual();
    tile_ = Voxa3DUI::Create(boxRoot_->GetTransform(), PVec(0, 0, 0, kKind));
    EXPECT_EQ(tile_, parked);
    EXPECT_EQ(tile_->Visual(), model);
    EXPECT_TRUE(tile_->IsVisible());
    // (0, 0, 0) less the centre: nothing of the old home is left.
    EXPECT_EQ(tile_->LocalPosition(), glm::vec3(-1.0f));
}

}  // namespace
