/*
 * Checks that key and pointer events wait in a queue until Input::BeginFrame takes them, so that
 * answers change from frame to frame and not at the moment of the push. Each test pushes events,
 * begins a frame and reads the static Input state. The process shares that state, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/app/ResetRegistry.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::PointerEvent;

class EngineInput : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetRegistry::ResetAllForTests(); }
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
};

TEST_F(EngineInput, BackKeyCountsAsDownForOneFrame) {
    Input::PushKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "not before the frame takes it";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "held is not down again";
    // The key goes up, down and up again between two frames. It ends released, but the press in
    // the middle still has to be reported for that frame.
    Input::PushKey(KeyCode::Escape, false);
    Input::PushKey(KeyCode::Escape, true);
    Input::PushKey(KeyCode::Escape, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "a quick press inside one frame";
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(EngineInput, TouchCountFollowsThePointer) {
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::Push({PointerEvent::Type::Down, {10, 20}});
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::FrameEvents().size(), 1u);
    Input::Push({PointerEvent::Type::Move, {15, 25}});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(15, 25));
    Input::Push({PointerEvent::Type::Up, {15, 25}});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1) << "the frame the finger lifts still counts it";
    // Nothing was pushed since the last frame, so this one drops both the lifted finger and the
    // old events.
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::FrameEvents().empty());
}

}  // namespace
