/*
 * Checks that a camera's mapping between world points and screen pixels agrees with the rays it
 * casts into a scene of box colliders. The fixture fixes the screen at 720 by 1280, so the view
 * axis passes through pixel (360, 640), and its helpers place cameras and boxes in one scene. Ray
 * tests go from pixel to ray to Physics::Raycast, which reports the collider, distance and point
 * through a hit record. The fixture resets engine-wide state around each test.
 */
#include <gtest/gtest.h>

#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Scene.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

class SceneCamera : public ::testing::Test {
protected:
    // The size is set after the reset, so nothing the reset does can replace it. The pixel numbers
    // in the tests depend on this size.
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        engine::Screen::SetSize(720, 1280);
    }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }

    // The tag, not the object's name, is what makes this camera eligible for Camera::Main. The
    // returned reference belongs to an object in scene_, so it must not be used after that object
    // is freed.
    engine::Camera& MakeCamera(glm::vec3 at, glm::vec3 euler) {
        auto& obj = scene_.Create("Main Camera");
        obj.SetTag("MainCamera");
        obj.GetTransform().SetPosition(at);
        obj.GetTransform().SetEulerAngles(euler);
        return obj.AddComponent<engine::Camera>();
    }
    engine::BoxCollider& MakeBox(const char* name, glm::vec3 at, int layer = 0) {
        auto& obj = scene_.Create(name);
        obj.GetTransform().SetPosition(at);
        obj.SetLayer(layer);
        return obj.AddComponent<engine::BoxCollider>();
    }

    engine::Scene scene_;
};

TEST_F(SceneCamera, WorldToScreenHasYDownAndDepthAlongForward) {
    auto& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The camera looks along +z from z = -10, so the origin lies on its axis at depth 10, and z of
    // the result is that depth in world units.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
    glm::vec3 up = cam.WorldToScreenPoint({0, 1, 0});
    glm::vec3 right = cam.WorldToScreenPoint({1, 0, 0});
    EXPECT_LT(up.y, 640.0f);
    EXPECT_GT(right.x, 360.0f);
    // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
    float top = 10.0f * std::tan(glm::radians(30.0f));
    // With the default 60 degree field of view, top is 10 * tan(30) = 5.77, which lands on pixel
    // row 0.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 0}).y, 0.0f, 1e-2f);
}

TEST_F(SceneCamera, ScreenToWorldUndoesWorldToScreen) {
    auto& cam = MakeCamera({2, 5, -8}, {20, -15, 5});
    cam.SetFieldOfView(45);
    const glm::vec3 points[] = {{0, 0, 0}, {1, -2, 3}, {-4, 1, 0.5f}};
    for (const glm::vec3& p : points) {
        glm::vec3 s = cam.WorldToScreenPoint(p);
        // The z of s must be passed back unchanged: a pixel alone names a whole line of points,
        // and the depth picks one of them.
        ExpectNear(cam.ScreenToWorldPoint(s), p);
    }
    cam.SetOrthographic(true);
    for (const glm::vec3& p : points) {
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);
    }
}

TEST_F(SceneCamera, MainIsTheTaggedCameraAndAllAreOrderedByDepth) {
    auto& main = MakeCamera({0, 0, -10}, {0, 0, 0});
    main.SetDepth(0);
    auto& fly = scene_.Create("FlyCamera").AddComponent<engine::Camera>();
    fly.SetDepth(2);
    auto& back = scene_.Create("Back").AddComponent<engine::Camera>();
    back.SetDepth(-1);
    EXPECT_EQ(engine::Camera::Main(), &main);
    // The depths -1, 0 and 2 give an order that differs from the order of creation, which was
    // main, fly, back.
    EXPECT_EQ(engine::Camera::AllByDepth(), (std::vector<engine::Camera*>{&back, &main, &fly}));
    main.GetGameObject().SetActive(false);
    // Two untagged cameras are still active here, so Main does not fall back to them.
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST_F(SceneCamera, RayThroughAPixelHitsTheNearestBoxOnTheMaskedLayers) {
    auto& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto& far = MakeBox("far", {0, 0, 4});
    auto& near = MakeBox("near", {0, 0, 0});
    auto& hidden = MakeBox("hidden", {0, 0, -3}, 5);
    engine::RaycastHit hit;
    engine::Ray ray = cam.ScreenPointToRay({360, 640});

    // The mask has one bit per layer. Clearing bit 5 lets the ray pass through the hidden box and
    // reach the one behind it.
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.0f, ~(1u << 5)));
    EXPECT_EQ(hit.collider, &near);
    // The default box is one unit wide, so its front face is at z = -0.5, and -0.5 - (-10) = 9.5
    // from the camera.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ExpectNear(hit.point, {0, 0, -0.5f});

    ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, &hidden) << "every layer: the layer-5 box is in front";

    // An inactive object and a disabled collider are two separate ways to leave the ray's path,
    // and both are used here.
    near.GetGameObject().SetActive(false);
    hidden.SetEnabled(false);
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, &far);
    // The far box's front face is at z = 3.5, 13.5 away, so a reach of 5 stops short of it.
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit, 5.0f)) << "beyond the distance";
    EXPECT_FALSE(engine::Physics::Raycast(cam.ScreenPointToRay({10, 10}), hit)) << "off to the side";
}

TEST_F(SceneCamera, BoxesTurnAndScaleWithTheirObject) {
    auto& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto& box = MakeBox("box", {3, 0, 0});
    box.GetTransform().SetLocalScale({4, 1, 1});  // reaches x from 1 to 5
    engine::RaycastHit hit;
    // Aim at world (1.5, 0, 0): inside the long box's reach, outside a unit box at x 3.
    glm::vec3 s = cam.WorldToScreenPoint({1.5f, 0, -0.5f});
    EXPECT_TRUE(engine::Physics::Raycast(cam.ScreenPointToRay({s.x, s.y}), hit));
    // Turned a quarter about y it is long in z instead, and no longer reaches x 1.5.
    box.GetTransform().SetEulerAngles({0, 90, 0});
    // The box now spans x 2.5 to 3.5 and z -2 to 2. The ray has only reached x = 1.89 when it
    // leaves that z range, so it passes beside the box.
    EXPECT_FALSE(engine::Physics::Raycast(cam.ScreenPointToRay({s.x, s.y}), hit));
    // A ray that starts inside a box does not hit it.
    engine::Ray inside{{3, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(box.Raycast(inside, 100.0f, hit));
}

}  // namespace
