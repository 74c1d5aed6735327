/*
 * Tests the camera rig of the game scene: its two cameras, the tray scale, and the seven slot
 * markers that it makes, aims and spins. Before a case runs, the fixture resets registered state,
 * creates the lasting object "main" and builds the scene, whose rig the case then drives directly.
 * Markers are checked from two sides, through the rig's index lookup and as children of "main",
 * because they belong to that object and can outlive the rig. A scene load destroys the rig, so a
 * case that loads has to fetch it again.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/app/AppParam.h"
#include "core/data/Tables.h"
#include "engine/app/ResetRegistry.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"

namespace {

using game::CameraCenter;

// The game scene as the start-up builds it, in a scene of its own, with the root object "main".
class BoardCameras : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        scene_ = std::make_unique<engine::Scene>();
        main_ = &scene_->Create("main");
        // Keeps "main" through the scene loads that two of the cases make; otherwise main_ and the
        // markers under it would go with the old scene.
        main_->MarkDontDestroyOnLoad();
        game::GameScene::Build(*scene_);
        rig_ = game::GameScene::Rig(*scene_);
        ASSERT_NE(rig_, nullptr);
    }
    void TearDown() override {
        // The scene goes first, so that its objects are gone before the registered state is reset.
        scene_.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    // Seven points one unit apart, x from -3 to 3, all at z = -12. The height is left to the
    // caller so that two sets can be told apart.
    static std::array<glm::vec3, 7> SlotPoints(float y) {
        std::array<glm::vec3, 7> points{};
        for (size_t i = 0; i < points.size(); ++i) {
            points[i] = {-3.0f + static_cast<float>(i), y, -12.0f};
        }
        return points;
    }
    // Picks the children of "main" by the name "rotate" and keeps child order, so entry i can be
    // compared with the rig's Marker(i).
    std::vector<engine::GameObject*> Markers() const {
        std::vector<engine::GameObject*> out;
        for (size_t i = 0; i < main_->GetTransform().ChildCount(); ++i) {
            engine::GameObject& child = main_->GetTransform().GetChild(i)->GetGameObject();
            if (child.Name() == "rotate") {
                out.push_back(&child);
            }
        }
        return out;
    }

    // Owns the objects that main_ and rig_ point at; neither pointer may be used once it is reset.
    std::unique_ptr<engine::Scene> scene_;
    engine::GameObject* main_ = nullptr;
    CameraCenter* rig_ = nullptr;
};

TEST_F(BoardCameras, TheRigKnowsBothCamerasAndWhereItStands) {
    ASSERT_NE(rig_->GameCamera, nullptr);
    EXPECT_EQ(rig_->GameCamera, engine::Camera::Main());
    EXPECT_EQ(rig_->GameCamera->FieldOfView(), 50.0f);
    EXPECT_TRUE(rig_->GameCamera->SeesLayer(core::AppParam::DefaultLayer));
    EXPECT_FALSE(rig_->GameCamera->SeesLayer(core::AppParam::UILayer));
    EXPECT_FALSE(rig_->GameCamera->SeesLayer(core::AppParam::FlyBoxLayer));

    ASSERT_NE(rig_->FlyBox, nullptr);
    EXPECT_EQ(rig_->FlyBox->GetGameObject().Name(), "flyBox");
    // The whole mask is compared, so this camera sees the fly-box layer and no other.
    EXPECT_EQ(rig_->FlyBox->CullingMask(), 1u << core::AppParam::FlyBoxLayer);
    EXPECT_GT(rig_->FlyBox->Depth(), rig_->GameCamera->Depth());
    EXPECT_FALSE(rig_->FlyBox->ClearsColor());
    EXPECT_EQ(rig_->FlyBox->FieldOfView(), 50.0f);

    // Where the level's board (level 1 here) stood the rig.
    EXPECT_EQ(rig_->Pos, rig_->GetTransform().Position());
    EXPECT_EQ(rig_->PosRotate, rig_->Pos + glm::vec3(0, 0, 3));
    // The board is in front of the camera, slightly above its line of sight.
    glm::vec3 onScreen = rig_->GameCamera->WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_LT(onScreen.y, rig_->GameCamera->PixelHeight() * 0.5f);
}

TEST_F(BoardCameras, TheTrayScaleFollowsTheFieldOfView) {
    struct Case {
        float fov;
        float scale;
    };
    for (const Case c : {Case{50.0f, 0.46f}, Case{60.0f, 0.552f}, Case{25.0f, 0.23f}}) {
        rig_->GameCamera->SetFieldOfView(c.fov);
        EXPECT_NEAR(rig_->TrayScale(), c.scale, 1e-5f) << c.fov;
    }
    rig_->GameCamera = nullptr;
    EXPECT_EQ(rig_->TrayScale(), 0.0f);
}

TEST_F(BoardCameras, SlotMarkersAreMadeOnceOnMainFacingTheRig) {
    auto first = SlotPoints(-8.0f);
    rig_->CreateSlotMarkers(first);
    std::vector<engine::GameObject*> markers = Markers();
    ASSERT_EQ(markers.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        engine::Transform* t = rig_->Marker(i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(&t->GetGameObject(), markers[static_cast<size_t>(i)]);
        EXPECT_NEAR(glm::distance(t->Position(), first[static_cast<size_t>(i)]), 0.0f, 1e-4f);
        // A marker looks at PosRotate, three units ahead of the rig, not at the rig itself. For
        // unit vectors a dot product of 1 means the same direction.
        glm::vec3 toFacing = glm::normalize(rig_->PosRotate - t->Position());
        EXPECT_NEAR(glm::dot(t->Forward(), toFacing), 1.0f, 1e-4f);
    }
    // Valid indexes are 0 to 6; one step past either end gives null.
    EXPECT_EQ(rig_->Marker(7), nullptr);
    EXPECT_EQ(rig_->Marker(-1), nullptr);

    // A second call must change nothing: there are still seven markers, and marker 0 stays at
    // height -8 instead of moving to 5.
    rig_->CreateSlotMarkers(SlotPoints(5.0f));
    EXPECT_EQ(Markers().size(), 7u);
    EXPECT_NEAR(glm::distance(rig_->Marker(0)->Position(), first[0]), 0.0f, 1e-4f);

    // The markers live on "main": a new game scene keeps them.
    game::GameScene::Register();
    // The old rig goes with its scene, so rig_ must not be used from here until it is looked up
    // again below.
    scene_->Load(game::GameScene::kIndex);
    scene_->EndFrame();
    EXPECT_NE(scene_->Find(game::GameScene::kBoardRootName), nullptr);
    // The new scene's rig takes them over.
    rig_ = game::GameScene::Rig(*scene_);
    ASSERT_NE(rig_, nullptr);
    EXPECT_TRUE(rig_->HasSlotMarkers());
    EXPECT_NE(rig_->GameCamera, nullptr);
    ASSERT_NE(rig_->Marker(6), nullptr);
    EXPECT_EQ(&rig_->Marker(0)->GetGameObject(), markers[0]);
    EXPECT_EQ(&rig_->Marker(6)->GetGameObject(), markers[6]);
}

// A level's board moves the rig: a bigger shape stands it farther back, the markers face its new
// place, and the fly-box camera (a child) goes with it.
TEST_F(BoardCameras, FittingABoardStandsTheRigBackAndReAimsTheMarkers) {
    rig_->CreateSlotMarkers(SlotPoints(-8.0f));
    const glm::vec3 root(0.0f, 1.0f, 2.0f);
    rig_->FitBoard(3.0f, root);
    const glm::vec3 nearPos = rig_->Pos;
    rig_->FitBoard(6.0f, root);
    const glm::vec3 farPos = rig_->Pos;
    EXPECT_LT(farPos.z, nearPos.z);
    // The distance from the board root grows in proportion to the first argument, so going from 3
    // to 6 doubles it.
    EXPECT_NEAR((root.z - farPos.z) / (root.z - nearPos.z), 2.0f, 1e-4f);
    EXPECT_EQ(rig_->GetTransform().Position(), farPos);
    EXPECT_EQ(rig_->PosRotate, farPos + glm::vec3(0, 0, 3));
    EXPECT_EQ(rig_->FlyBox->GetTransform().Position(), farPos);
    for (int i = 0; i < CameraCenter::kSlotCount; ++i) {
        engine::Transform* t = rig_->Marker(i);
        ASSERT_NE(t, nullptr);
        const glm::vec3 toFacing = glm::normalize(rig_->PosRotate - t->Position());
        EXPECT_NEAR(glm::dot(t->Forward(), toFacing), 1.0f, 1e-4f) << i;
    }
}

TEST_F(BoardCameras, TooFewSlotPointsMakeNoMarkers) {
    std::vector<glm::vec3> three(3, glm::vec3(0.0f));
    // Three points are fewer than the seven slots, so the call makes nothing at all. It must not
    // count as the one creation either, since the full set afterwards still has to work.
    rig_->CreateSlotMarkers(three);
    EXPECT_FALSE(rig_->HasSlotMarkers());
    EXPECT_TRUE(Markers().empty());
    rig_->CreateSlotMarkers(SlotPoints(-8.0f));
    EXPECT_EQ(Markers().size(), 7u);
}

TEST_F(BoardCameras, MarkersSpinAboutTheirOwnForwardAxisThirtyDegreesASecond) {
    rig_->CreateSlotMarkers(SlotPoints(-8.0f));
    std::array<glm::vec3, 7> forward{}, up{};
    for (int i = 0; i < 7; ++i) {
        forward[static_cast<size_t>(i)] = rig_->Marker(i)->Forward();
        up[static_cast<size_t>(i)] = rig_->Marker(i)->Up();
    }
    // Fifty calls of 20 ms add up to one second, which is 0.6 degrees a call and 30 in total.
    for (int frame = 0; frame < 50; ++frame) {
        rig_->SpinMarkers(20.0f);
    }
    for (int i = 0; i < 7; ++i) {
        engine::Transform* t = rig_->Marker(i);
        // Forward has to stay put while up turns; a spin about another axis would tilt the marker
        // away from the point it faces.
        EXPECT_NEAR(glm::dot(t->Forward(), forward[static_cast<size_t>(i)]), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(t->Up(), up[static_cast<size_t>(i)]))), 30.0f, 0.05f);
    }
}

// The rig goes with its scene; the markers stay with "main" until it goes too.
TEST_F(BoardCameras, TheRigGoesWithTheSceneAndTheMarkersWithMain) {
    rig_->CreateSlotMarkers(SlotPoints(-8.0f));
    // Copied because the rig that holds FlyGos goes with the load. The handles do not keep the
    // markers alive: Get gives null once the object is destroyed.
    const auto markers = rig_->FlyGos;
    scene_->Load(0);  // no builder: an empty scene
    scene_->EndFrame();
    EXPECT_EQ(game::GameScene::Rig(*scene_), nullptr);
    EXPECT_NE(markers[0].Get(), nullptr);
    scene_.reset();
    for (const auto& marker : markers) {
        EXPECT_EQ(marker.Get(), nullptr);
    }
}

}  // namespace
