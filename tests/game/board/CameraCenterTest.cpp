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
        scene = std::make_unique<engine::Scene>();
        main = &scene->Create("main");
        main->MarkDontDestroyOnLoad();
        game::GameScene::Build(*scene);
    }
    void TearDown() override {
        scene.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    static std::array<glm::vec3, 7> SlotPoints(float y) {
        std::array<glm::vec3, 7> points{};
        for (size_t i = 0; i < points.size(); ++i) {
            points[i] = {-3.0f + static_cast<float>(i), y, -12.0f};
        }
        return points;
    }
    std::vector<engine::GameObject*> Markers() const {
        std::vector<engine::GameObject*> out;
        for (size_t i = 0; i < main->GetTransform().ChildCount(); ++i) {
            engine::GameObject& child = main->GetTransform().GetChild(i)->GetGameObject();
            if (child.Name() == "rotate") {
                out.push_back(&child);
            }
        }
        return out;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* main = nullptr;
};

TEST_F(BoardCameras, TheRigKnowsBothCamerasAndWhereItStands) {
    ASSERT_NE(CameraCenter::GameCamera, nullptr);
    EXPECT_EQ(CameraCenter::GameCamera, engine::Camera::Main());
    EXPECT_EQ(CameraCenter::GameCamera->FieldOfView(), 50.0f);
    EXPECT_TRUE(CameraCenter::GameCamera->SeesLayer(core::AppParam::DefaultLayer));
    EXPECT_FALSE(CameraCenter::GameCamera->SeesLayer(core::AppParam::UILayer));
    EXPECT_FALSE(CameraCenter::GameCamera->SeesLayer(core::AppParam::FlyBoxLayer));

    ASSERT_NE(CameraCenter::FlyBox, nullptr);
    EXPECT_EQ(CameraCenter::FlyBox->GetGameObject().Name(), "flyBox");
    EXPECT_EQ(CameraCenter::FlyBox->CullingMask(), 1u << core::AppParam::FlyBoxLayer);
    EXPECT_GT(CameraCenter::FlyBox->Depth(), CameraCenter::GameCamera->Depth());
    EXPECT_FALSE(CameraCenter::FlyBox->ClearsColor());
    EXPECT_EQ(CameraCenter::FlyBox->FieldOfView(), 50.0f);

    EXPECT_EQ(CameraCenter::Pos, game::GameScene::CameraPosition());
    EXPECT_EQ(CameraCenter::PosRotate, game::GameScene::CameraPosition() + glm::vec3(0, 0, 3));
    // The board is in front of the camera, slightly above its line of sight.
    glm::vec3 onScreen = CameraCenter::GameCamera->WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_LT(onScreen.y, CameraCenter::GameCamera->PixelHeight() * 0.5f);
}

TEST_F(BoardCameras, TheTrayScaleFollowsTheFieldOfView) {
    struct Case {
        float fov;
        float scale;
    };
    for (const Case c : {Case{50.0f, 0.46f}, Case{60.0f, 0.552f}, Case{25.0f, 0.23f}}) {
        CameraCenter::GameCamera->SetFieldOfView(c.fov);
        EXPECT_NEAR(CameraCenter::TrayScale(), c.scale, 1e-5f) << c.fov;
    }
    CameraCenter::GameCamera = nullptr;
    EXPECT_EQ(CameraCenter::TrayScale(), 0.0f);
}

TEST_F(BoardCameras, SlotMarkersAreMadeOnceOnMainFacingTheRig) {
    auto first = SlotPoints(-8.0f);
    CameraCenter::CreateSlotMarkers(first);
    std::vector<engine::GameObject*> markers = Markers();
    ASSERT_EQ(markers.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        engine::Transform* t = CameraCenter::Marker(i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(&t->GetGameObject(), markers[static_cast<size_t>(i)]);
        EXPECT_NEAR(glm::distance(t->Position(), first[static_cast<size_t>(i)]), 0.0f, 1e-4f);
        glm::vec3 toFacing = glm::normalize(CameraCenter::PosRotate - t->Position());
        EXPECT_NEAR(glm::dot(t->Forward(), toFacing), 1.0f, 1e-4f);
    }
    EXPECT_EQ(CameraCenter::Marker(7), nullptr);
    EXPECT_EQ(CameraCenter::Marker(-1), nullptr);

    CameraCenter::CreateSlotMarkers(SlotPoints(5.0f));
    EXPECT_EQ(Markers().size(), 7u);
    EXPECT_NEAR(glm::distance(CameraCenter::Marker(0)->Position(), first[0]), 0.0f, 1e-4f);

    // The markers live on "main": a new game scene keeps them.
    game::GameScene::Register();
    scene->Load(game::GameScene::kIndex);
    scene->EndFrame();
    EXPECT_NE(scene->Find(game::GameScene::kBoardRootName), nullptr);
    EXPECT_TRUE(CameraCenter::HasSlotMarkers());
    EXPECT_NE(CameraCenter::GameCamera, nullptr);
}

TEST_F(BoardCameras, TooFewSlotPointsMakeNoMarkers) {
    std::vector<glm::vec3> three(3, glm::vec3(0.0f));
    CameraCenter::CreateSlotMarkers(three);
    EXPECT_FALSE(CameraCenter::HasSlotMarkers());
    EXPECT_TRUE(Markers().empty());
    CameraCenter::CreateSlotMarkers(SlotPoints(-8.0f));
    EXPECT_EQ(Markers().size(), 7u);
}

TEST_F(BoardCameras, MarkersSpinAboutTheirOwnForwardAxisThirtyDegreesASecond) {
    CameraCenter::CreateSlotMarkers(SlotPoints(-8.0f));
    std::array<glm::vec3, 7> forward{}, up{};
    for (int i = 0; i < 7; ++i) {
        forward[static_cast<size_t>(i)] = CameraCenter::Marker(i)->Forward();
        up[static_cast<size_t>(i)] = CameraCenter::Marker(i)->Up();
    }
    for (int frame = 0; frame < 50; ++frame) {
        CameraCenter::SpinMarkers(20.0f);
    }
    for (int i = 0; i < 7; ++i) {
        engine::Transform* t = CameraCenter::Marker(i);
        EXPECT_NEAR(glm::dot(t->Forward(), forward[static_cast<size_t>(i)]), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(t->Up(), up[static_cast<size_t>(i)]))), 30.0f, 0.05f);
    }
}

TEST_F(BoardCameras, TheCamerasAreForgottenWithTheScene) {
    scene.reset();
    EXPECT_EQ(CameraCenter::GameCamera, nullptr);
    EXPECT_EQ(CameraCenter::FlyBox, nullptr);
    EXPECT_EQ(CameraCenter::TrayScale(), 0.0f);
    EXPECT_FALSE(CameraCenter::HasSlotMarkers());
}

}  // namespace
