#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"

namespace {

using engine::Space;
using engine::Transform;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// An Euler angle's meaning shows in where it sends the object's axes. Left-handed,
// y up; z first, then x, then y.
TEST(SceneTransform, EulerAnglesTurnTheAxesLeftHandedZThenXThenY) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 axis;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right: forward to +x
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch 90: looking down
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},   // roll 90: up to -x
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y: forward goes down, then y leaves it
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},   // z before y: up to -x, then y turns -x to +z
        {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},  // z before x: up to -x, then x leaves it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Transform::Euler(c.euler) * c.axis, c.expected);
    }
}

TEST(SceneTransform, EulerAnglesReadBackAsGiven) {
    const glm::vec3 cases[] = {
        {-17.206f, -48.641f, 19.314f}, {10, 20, 30}, {0, 0, 0}, {45, 300, 200}, {-80, 10, -170},
    };
    for (const glm::vec3& e : cases) {
        glm::vec3 back = Transform::ToEuler(Transform::Euler(e));
        // Read back in [0, 360) and possibly another triple for the same rotation:
        // compare rotations, and the numbers where they are unambiguous (|x| < 90).
        glm::quat a = Transform::Euler(e);
        glm::quat b = Transform::Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            float want = std::fmod(e[i] + 720.0f, 360.0f);
            EXPECT_NEAR(back[i], want, 1e-3f) << "component " << i;
        }
    }
}

TEST(SceneTransform, LookAtPointsForwardWithUpKeptUp) {
    engine::Scene scene;
    auto& cam = scene.Create("cam");
    cam.GetTransform().SetPosition({3, 4, -10});
    cam.GetTransform().LookAt({0, 0, 0});
    ExpectNear(cam.GetTransform().Forward(), glm::normalize(glm::vec3(-3, -4, 10)));
    EXPECT_GT(cam.GetTransform().Up().y, 0.0f);
    EXPECT_NEAR(cam.GetTransform().Right().y, 0.0f, 1e-5f);

    // Straight down: no roll is defined by the up axis, but the result is a proper rotation.
    auto& top = scene.Create("top");
    top.GetTransform().SetPosition({0, 10, 0});
    top.GetTransform().LookAt({0, 0, 0});
    ExpectNear(top.GetTransform().Forward(), {0, -1, 0});

    // Looking at itself changes nothing.
    glm::quat before = top.GetTransform().Rotation();
    top.GetTransform().LookAt({0, 10, 0});
    EXPECT_NEAR(std::abs(glm::dot(before, top.GetTransform().Rotation())), 1.0f, 1e-6f);
}

TEST(SceneTransform, RotateAboutOwnAxesDiffersFromWorldAxes) {
    engine::Scene scene;
    auto& a = scene.Create("a");
    auto& b = scene.Create("b");
    for (auto* o : {&a, &b}) {
        o->GetTransform().SetEulerAngles({0, 90, 0});  // forward is +x
    }
    a.GetTransform().Rotate({1, 0, 0}, 90, Space::Self);   // own x is world -z: pitch down
    b.GetTransform().Rotate({1, 0, 0}, 90, Space::World);  // world x is its forward: a roll
    ExpectNear(a.GetTransform().Forward(), {0, -1, 0});
    ExpectNear(b.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(b.GetTransform().Up(), {0, 0, 1});
}

TEST(SceneTransform, WorldRotationUnderARotatedParent) {
    engine::Scene scene;
    auto& parent = scene.Create("parent");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = scene.Create("child", &parent.GetTransform());
    child.GetTransform().Rotate({0, 1, 0}, 30, Space::World);
    ExpectNear(child.GetTransform().EulerAngles(), {0, 120, 0}, 1e-3f);
    child.GetTransform().SetEulerAngles({0, 45, 0});
    ExpectNear(child.GetTransform().LocalEulerAngles(), {0, 315, 0}, 1e-3f);
}

TEST(SceneTransform, ReparentingKeepsWorldPlacement) {
    engine::Scene scene;
    auto& parent = scene.Create("parent");
    parent.GetTransform().SetPosition({10, 0, 5});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& obj = scene.Create("obj");
    obj.GetTransform().SetPosition({1, 2, 3});
    obj.GetTransform().SetEulerAngles({10, 20, 30});

    glm::quat rot = obj.GetTransform().Rotation();
    obj.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(obj.GetTransform().Position(), {1, 2, 3});
    EXPECT_NEAR(std::abs(glm::dot(obj.GetTransform().Rotation(), rot)), 1.0f, 1e-5f);
    ExpectNear(obj.GetTransform().LossyScale(), {1, 1, 1});
    ExpectNear(obj.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

    // Moving the parent carries the child.
    parent.GetTransform().SetPosition({11, 0, 5});
    ExpectNear(obj.GetTransform().Position(), {2, 2, 3});

    // Without keeping the world placement the local values stay.
    glm::vec3 local = obj.GetTransform().LocalPosition();
    obj.GetTransform().SetParent(nullptr, false);
    ExpectNear(obj.GetTransform().Position(), local);
}

TEST(SceneTransform, PointsAndDirectionsConvertBothWays) {
    engine::Scene scene;
    auto& parent = scene.Create("parent");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({30, 60, 10});
    parent.GetTransform().SetLocalScale({1, 2, 3});
    auto& obj = scene.Create("obj", &parent.GetTransform());
    obj.GetTransform().SetLocalPosition({0.5f, -1, 2});
    const glm::vec3 p(4, -5, 6);
    ExpectNear(obj.GetTransform().InverseTransformPoint(obj.GetTransform().TransformPoint(p)), p, 1e-3f);
    ExpectNear(obj.GetTransform().TransformPoint(glm::vec3(0)), obj.GetTransform().Position());
    ExpectNear(obj.GetTransform().InverseTransformDirection(obj.GetTransform().TransformDirection(p)), p,
               1e-3f);
}

TEST(SceneTransform, AnObjectCannotBecomeItsOwnAncestor) {
    engine::Scene scene;
    auto& a = scene.Create("a");
    auto& b = scene.Create("b", &a.GetTransform());
    auto& c = scene.Create("c", &b.GetTransform());
    a.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    a.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(a.GetTransform().Find("b/c"), &c.GetTransform());
    EXPECT_EQ(a.GetTransform().Find("c"), nullptr);
}

}  // namespace
