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
        SetLayout({PVec(0, 0, 0, kKind), PVec(2, 2, 2, kKind)});
        tile = Voxa3DUI::Create(boxRoot->GetTransform(), game::GameState::play.layout[1]);
    }
    void ReleaseAll() override {
        if (tile != nullptr) {
            core::ObjectPool::Instance().Release(tile);
            tile = nullptr;
        }
    }
    // Ticks in frames of ms until the tick reports arrival; the count of ticks that did.
    int TickFrames(int frames, float ms) {
        int arrivals = 0;
        for (int i = 0; i < frames; ++i) {
            arrivals += tile->Tick(ms) ? 1 : 0;
        }
        return arrivals;
    }

    static constexpr int32_t kKind = 93;
    Voxa3DUI* tile = nullptr;
};

TEST_F(TileMotions, SetupPutsTheModelAndAnchorAtHomeWithTheKindsSkin) {
    ASSERT_NE(tile->Root(), nullptr);
    EXPECT_EQ(tile->Root()->Parent(), &boxRoot->GetTransform());
    EXPECT_EQ(tile->Anchor()->Parent(), &boxRoot->GetTransform());
    EXPECT_EQ(tile->LocalPosition(), glm::vec3(1.0f));
    EXPECT_EQ(tile->Anchor()->LocalPosition(), glm::vec3(1.0f));
    EXPECT_EQ(tile->LocalScale(), Voxa3DUI::DEFULT_SIZE);
    EXPECT_EQ(Voxa3DUI::DEFULT_SIZE, glm::vec3(1.05f));
    EXPECT_EQ(tile->kind, kKind);
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_TRUE(tile->IsIdle());
    auto* renderer = tile->Visual()->GetComponent<engine::MeshRenderer>();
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
    tile->StartDrop(300, false);
    const glm::vec3 home(1.0f);
    EXPECT_EQ(tile->LocalPosition(), home + glm::vec3(0.0f, 6.0f, 0.0f));
    EXPECT_FALSE(tile->IsIdle());
    for (int i = 0; i < 29; ++i) {
        tile->Tick(10.0f);
        ASSERT_FALSE(tile->IsVisible()) << "after " << (i + 1) * 10 << " ms";
    }
    tile->Tick(10.0f);  // 300 ms: the wait is over, and this frame's time already falls.
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_NEAR(tile->LocalPosition().y, 1.0f + 5.4f, 1e-4f);
    tile->Tick(40.0f);
    EXPECT_NEAR(tile->LocalPosition().y, 1.0f + 3.0f, 1e-4f);
    EXPECT_FALSE(tile->IsIdle());
    tile->Tick(50.0f);
    EXPECT_EQ(tile->LocalPosition(), home);
    EXPECT_TRUE(tile->IsIdle());
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 0);
}

TEST_F(TileMotions, ADropWithSoundPlaysItOnLandingOnly) {
    tile->StartDrop(0, true);
    tile->Tick(60.0f);
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 0);
    tile->Tick(60.0f);
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 1);
    tile->Tick(60.0f);
    EXPECT_EQ(Sounds(game::TileDrop::kLandSound), 1);
}

TEST_F(TileMotions, AFlightReportsArrivalOnceTheFrameItLands) {
    tile->Detach();
    const glm::vec3 target = tile->Position() + glm::vec3(0.0f, -8.0f, 0.0f);
    tile->FlyTo(target, 0.006f, 3, 0.00009f, true);
    EXPECT_TRUE(tile->IsFlying());
    EXPECT_EQ(tile->slotIndex, 3);
    // speed 0.006 + 0.00009 t per ms: progress 8 after about 370 ms.
    int frame = 0;
    bool arrived = false;
    while (!arrived && frame < 100) {
        arrived = tile->Tick(10.0f);
        ++frame;
        if (!arrived) {
            ASSERT_TRUE(tile->IsFlying());
        }
    }
    EXPECT_TRUE(arrived);
    EXPECT_GE(frame * 10, 340);
    EXPECT_LE(frame * 10, 400);
    EXPECT_FALSE(tile->IsFlying());
    EXPECT_LT(glm::distance(tile->Position(), target), 1e-4f);
    EXPECT_NEAR(tile->LocalScale().x, rig->TrayScale(), 1e-5f);
    EXPECT_EQ(TickFrames(50, 10.0f), 0);
}

TEST_F(TileMotions, AShiftToAnotherSlotIsNoArrival) {
    tile->Detach();
    EXPECT_EQ(tile->Tick(10.0f), true);  // Taken off the board: the first quiet tick counts.
    tile->FlyTo(tile->Position() + glm::vec3(2.0f, 0.0f, 0.0f), 0.005f, 4, 0.00035f, false);
    EXPECT_FALSE(tile->IsFlying());
    EXPECT_EQ(TickFrames(40, 10.0f), 0);
}

TEST_F(TileMotions, AFlightToAPointCloserThanATenthOnlyChangesTheSlot) {
    tile->Detach();
    const glm::vec3 before = tile->Position();
    tile->FlyTo(before + glm::vec3(0.05f, 0.0f, 0.0f), 0.006f, 5, 0.00009f, true);
    EXPECT_EQ(tile->slotIndex, 5);
    EXPECT_FALSE(tile->IsFlying());
    EXPECT_TRUE(tile->Fly().IsDone());
    tile->Tick(100.0f);
    EXPECT_EQ(tile->Position(), before);
    EXPECT_EQ(tile->LocalScale(), Voxa3DUI::DEFULT_SIZE);
}

TEST_F(TileMotions, AReturnFromFiveUnitsLandsOnTheAnchorAfter500Ms) {
    tile->Detach();
    const glm::vec3 anchor = tile->AnchorPosition();
    tile->SetPosition(anchor + glm::vec3(5.0f, 0.0f, 0.0f));
    tile->SetLocalScale(glm::vec3(0.46f));
    tile->ReturnTo(boxRoot->GetTransform());
    EXPECT_EQ(tile->Root()->Parent(), &boxRoot->GetTransform());
    EXPECT_FALSE(tile->IsIdle());
    for (int i = 0; i < 48; ++i) {
        tile->Tick(10.0f);
    }
    EXPECT_FALSE(tile->IsIdle());  // 480 ms: 0.1 units short.
    tile->Tick(10.0f);
    tile->Tick(10.0f);
    EXPECT_TRUE(tile->IsIdle());
    EXPECT_LT(glm::distance(tile->Position(), anchor), 1e-4f);
    EXPECT_EQ(tile->LocalScale(), glm::vec3(1.05f));
}

TEST_F(TileMotions, ASlideMovesTheHomeAtOnceAndTheModelIn100Ms) {
    tile->SlideTo(PVec(3, 2, 2, kKind));
    EXPECT_EQ(tile->pos, PVec(3, 2, 2, kKind));
    EXPECT_EQ(tile->Anchor()->LocalPosition(), glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_FALSE(tile->IsIdle());
    tile->Tick(50.0f);
    EXPECT_NEAR(tile->LocalPosition().x, 1.5f, 1e-5f);
    tile->Tick(50.0f);
    EXPECT_EQ(tile->LocalPosition(), glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(tile->IsIdle());
}

TEST_F(TileMotions, APathRunsAlongXThenYThenZWithAClickPerLeg) {
    tile->PathTo(PVec(0, 0, 0, kKind));
    const glm::vec3 points[] = {{-1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}};
    for (int leg = 0; leg < 3; ++leg) {
        EXPECT_FALSE(tile->IsIdle());
        tile->Tick(90.0f);
        tile->Tick(90.0f);
        EXPECT_EQ(tile->LocalPosition(), points[leg]) << "leg " << leg;
        EXPECT_EQ(Sounds(game::TilePath::kLegSound), leg + 1);
    }
    EXPECT_TRUE(tile->IsIdle());
}

TEST_F(TileMotions, AShrinkEndsWhenTheTileIsGoneAndItsTimeIsUp) {
    tile->StartShrink(500.0f);
    // Reach 0.0055 per ms against a scale of length 1.05 * sqrt(3) (about 1.82).
    float elapsed = 0.0f;
    while (!tile->Shrink().Shrunk() && elapsed < 1000.0f) {
        EXPECT_FALSE(tile->TickShrink(10.0f));
        elapsed += 10.0f;
    }
    EXPECT_EQ(tile->LocalScale(), glm::vec3(0.0f));
    EXPECT_NEAR(elapsed, 320.0f, 20.0f);
    // Shrunk, but half a second was asked for.
    bool done = false;
    while (!done && elapsed < 1000.0f) {
        done = tile->TickShrink(10.0f);
        elapsed += 10.0f;
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(elapsed, 500.0f, 10.0f);
}

TEST_F(TileMotions, ATrayTileSpinsAboutItsForwardAxisThirtyDegreesASecond) {
    tile->StartSpin();
    const glm::quat before = tile->Rotation();
    tile->Tick(1000.0f);
    const glm::quat turn = glm::inverse(before) * tile->Rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.0f, 1e-4f);
    tile->StopSpin();
    const glm::quat stopped = tile->Rotation();
    tile->Tick(1000.0f);
    EXPECT_EQ(tile->Rotation(), stopped);
}

TEST_F(TileMotions, ReleaseParksTheModelSwitchedOffWithEveryMotionStopped) {
    tile->StartDrop(100, false);
    tile->SlideTo(PVec(1, 1, 1, kKind));
    tile->Detach();
    Voxa3DUI* parked = tile;
    core::ObjectPool::Instance().Release(tile);
    tile = nullptr;
    EXPECT_EQ(parked->Position(), glm::vec3(9999.0f));
    EXPECT_FALSE(parked->IsVisible());
    EXPECT_TRUE(parked->IsIdle());
    EXPECT_FALSE(parked->Tick(10.0f));

    // The pool hands the same object out again, set up afresh with its old model.
    engine::GameObject* model = parked->Visual();
    tile = Voxa3DUI::Create(boxRoot->GetTransform(), PVec(0, 0, 0, kKind));
    EXPECT_EQ(tile, parked);
    EXPECT_EQ(tile->Visual(), model);
    EXPECT_TRUE(tile->IsVisible());
    EXPECT_EQ(tile->LocalPosition(), glm::vec3(-1.0f));
}

}  // namespace
