/*
 * Sends pointer events through the UI root and checks how the rotate controller turns the board. A
 * move past a threshold changes the target angles, switches tile taps off and sends the guide's
 * stop message; Tick then brings the current angles, and the board root with them, towards the
 * target. The fixture needs the window with its "root" child and the board root in place before it
 * creates the controller, and it resets the controller to the scene's start angles. Cases read the
 * targets straight after an event, but the board's rotation only after ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "core/bus/MsgId.h"
#include "core/bus/MsgRstInt.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "game/board/GameScene.h"
#include "game/board/RotateController.h"
#include "game/state/GameState.h"
#include "support/BusFixture.h"

namespace {

using engine::PointerEvent;

// A game window stand-in: a component with the full-area drag child "root", on a
// UI root at scale 1 (window pixels are UI units), and a board root in a scene.
class BoardRotate : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        auto& stops = AddHandler();
        // Counts the messages sent when a drag begins to turn the board, so a case can tell one
        // from none or several.
        stops.Listen(core::MsgId::Voxa3DGuide4Stop, [this](core::IMsg&) -> core::IMsgResult* {
            ++guideStops_;
            return nullptr;
        });
        window_ = std::make_shared<engine::ui::GComponent>();
        window_->SetSize(720, 1280);
        auto area = std::make_shared<engine::ui::GComponent>();
        area->SetName("root");
        // As large as the window, so the touch points that the cases use all fall inside it.
        area->SetSize(720, 1280);
        area->SetOpaque(true);
        window_->AddChild(area);
        dragArea_ = area;
        engine::ui::GRoot::Inst().AddChild(window_);
        scene_ = std::make_unique<engine::Scene>();
        board_ = &scene_->Create(game::GameScene::kBoardRootName);
        board_->GetTransform().SetEulerAngles(game::GameScene::BoardStartAngles());
        start_ = board_->GetTransform().Rotation();
        rotate_ = std::make_unique<game::RotateController>(window_);
        rotate_->Reset(game::GameScene::BoardStartAngles());
    }
    void TearDown() override {
        // The controller goes first, while the window, the scene and the bus it was set up with
        // are still there.
        rotate_.reset();
        scene_.reset();
        BusFixture::TearDown();
    }

    void Pointer(PointerEvent::Type type, glm::vec2 at) {
        engine::ui::GRoot::Inst().HandlePointer({type, at});
    }
    // Lets the shape catch up with the finger.
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            rotate_->Tick(16.0f);
        }
    }
    // Degrees between the board root's rotation now and at the start.
    float TurnedDegrees() const {
        // The vector part of the difference: precise for small angles, where acos of a dot is not.
        glm::quat diff = board_->GetTransform().Rotation() * glm::inverse(start_);
        // The vector part's length is the sine of half the angle. Rounding can lift it just above
        // 1, where asin would give NaN, hence the limit. The result has no sign, so it tells how
        // far the board turned but not which way.
        float half = std::asin(std::min(1.0f, glm::length(glm::vec3(diff.x, diff.y, diff.z))));
        return glm::degrees(2.0f * half);
    }

    std::shared_ptr<engine::ui::GComponent> window_;
    std::shared_ptr<engine::ui::GComponent> dragArea_;
    std::unique_ptr<engine::Scene> scene_;
    engine::GameObject* board_ = nullptr;
    glm::quat start_{1, 0, 0, 0};
    std::unique_ptr<game::RotateController> rotate_;
    int guideStops_ = 0;
};

struct DragCase {
    const char* what;
    glm::vec2 move;
    bool turns;
    glm::vec2 targetChange;  // (x, y) of targetAngles
};

class BoardRotateDrag : public BoardRotate, public ::testing::WithParamInterface<DragCase> {};

// A turn is 0.15 degrees per unit, so 2 units give 0.3. Moving right lowers the y angle and moving
// down lowers the x angle. A drag that does not turn leaves taps on and sends no message.
TEST_P(BoardRotateDrag, SmallDragsOnEmptySpaceTurnOnlyPastTheThreshold) {
    const DragCase& c = GetParam();
    game::GameState::SetBoardInput(true);
    const glm::vec3 before = rotate_->targetAngles;
    Pointer(PointerEvent::Type::Down, {300, 500});
    Pointer(PointerEvent::Type::Move, glm::vec2(300, 500) + c.move);
    EXPECT_NEAR(rotate_->targetAngles.x - before.x, c.targetChange.x, 1e-4f);
    EXPECT_NEAR(rotate_->targetAngles.y - before.y, c.targetChange.y, 1e-4f);
    EXPECT_EQ(game::GameState::play.boardInput, !c.turns);
    EXPECT_EQ(guideStops_, c.turns ? 1 : 0);
    Settle();
    EXPECT_NEAR(TurnedDegrees(), c.turns ? 0.3f : 0.0f, 0.02f);
}

// The diagonal case is about 1.5 units long (1.06 * 1.41), so the threshold applies to the length
// of the move and lies between that and 2. The what strings become test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BoardRotateDrag,
                         ::testing::Values(DragCase{"OneUnitRight", {1, 0}, false, {0, 0}},
                                           DragCase{"TwoUnitsRight", {2, 0}, true, {0, -0.3f}},
                                           DragCase{"TwoUnitsDown", {0, 2}, true, {-0.3f, 0}},
                                           DragCase{"TwoUnitsLeft", {-2, 0}, true, {0, 0.3f}},
                                           DragCase{"OneAndAHalfDiagonally", {1.06f, 1.06f}, false, {0, 0}}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.what; });

TEST_F(BoardRotate, MovesBelowTheThresholdAccumulateFromTheSameReferencePoint) {
    Pointer(PointerEvent::Type::Down, {300, 500});
    Pointer(PointerEvent::Type::Move, {301, 500});
    EXPECT_EQ(rotate_->targetAngles, game::GameScene::BoardStartAngles());
    // 2 units from where the touch began, though only 1 from the last move.
    Pointer(PointerEvent::Type::Move, {302, 500});
    EXPECT_NEAR(rotate_->targetAngles.y, game::GameScene::BoardStartAngles().y - 0.3f, 1e-4f);
    // The reference point moves only when a move turns the board; had it followed the first move,
    // the second would have measured 1 unit and been ignored.
    EXPECT_EQ(rotate_->lastTouch, glm::vec2(302, 500));
}

TEST_F(BoardRotate, ATouchThatBeganOnATileNeedsALongerMoveAndTurnsSlowly) {
    game::GameState::SetBoardInput(true);
    // Set by hand in place of a tile being touched. The Down event that follows does not clear it.
    game::RotateController::touchOnTile = true;
    Pointer(PointerEvent::Type::Down, {300, 500});
    Pointer(PointerEvent::Type::Move, {330, 500});
    EXPECT_EQ(rotate_->targetAngles, game::GameScene::BoardStartAngles());
    EXPECT_TRUE(game::RotateController::touchOnTile);
    EXPECT_TRUE(game::GameState::play.boardInput) << "a wobbly tap still counts as a tap";

    // 30 units were too few and 37 are enough. This move counts at 0.01 degrees per unit, measured
    // from the start of the touch: 37 * 0.01 = 0.37.
    Pointer(PointerEvent::Type::Move, {337, 500});
    EXPECT_NEAR(rotate_->targetAngles.y, game::GameScene::BoardStartAngles().y - 0.37f, 1e-4f);
    EXPECT_FALSE(game::RotateController::touchOnTile);
    EXPECT_FALSE(game::GameState::play.boardInput);
    // From now on the usual, faster scale.
    Pointer(PointerEvent::Type::Move, {347, 500});
    EXPECT_NEAR(rotate_->targetAngles.y, game::GameScene::BoardStartAngles().y - 0.37f - 1.5f, 1e-4f);
}

TEST_F(BoardRotate, TapsAreOffWhileTheShapeTurnsAndBackWhenTheTouchEnds) {
    game::GameState::SetBoardInput(true);
    Pointer(PointerEvent::Type::Down, {300, 500});
    Pointer(PointerEvent::Type::Move, {320, 520});
    EXPECT_FALSE(game::GameState::play.boardInput);
    Pointer(PointerEvent::Type::Move, {360, 540});
    EXPECT_FALSE(game::GameState::play.boardInput);
    // The drag area followed the finger; the end puts it back.
    Pointer(PointerEvent::Type::Up, {360, 540});
    EXPECT_TRUE(game::GameState::play.boardInput);
    EXPECT_EQ(dragArea_->Position(), rotate_->areaHome);
}

TEST_F(BoardRotate, TheGuideCanHoldTheShapeStill) {
    bool held = true;
    // Captured by reference, so the case can let go of the hold in the middle of the drag.
    rotate_->guideHoldsRotation = [&held] { return held; };
    game::GameState::SetBoardInput(true);
    Pointer(PointerEvent::Type::Down, {300, 500});
    Pointer(PointerEvent::Type::Move, {340, 500});
    EXPECT_EQ(rotate_->targetAngles, game::GameScene::BoardStartAngles());
    EXPECT_TRUE(game::GameState::play.boardInput);
    EXPECT_EQ(guideStops_, 0);
    held = false;
    // Moves made while held do not shift the reference point, so the first free move counts from
    // where the touch began: 41 * 0.15 = 6.15 degrees.
    Pointer(PointerEvent::Type::Move, {341, 500});
    EXPECT_NEAR(rotate_->targetAngles.y, game::GameScene::BoardStartAngles().y - 6.15f, 1e-3f);
    EXPECT_EQ(guideStops_, 1);
}

TEST_F(BoardRotate, TheShapeFollowsWithALagAndKeepsTurningBriefly) {
    rotate_->targetAngles.y -= 10.0f;
    rotate_->Tick(16.0f);
    // About 40 % of the way in one 16-ms frame.
    EXPECT_NEAR(rotate_->angles.y - game::GameScene::BoardStartAngles().y, -10.0f * 16.0f * 0.026f, 1e-3f);
    EXPECT_NEAR(TurnedDegrees(), 4.16f, 0.01f);
    // 1000 * 0.026 would be 26 times the gap, so the step has to be capped at the whole gap.
    rotate_->Tick(1000.0f);  // a long frame goes all the way, no further
    EXPECT_NEAR(TurnedDegrees(), 10.0f, 0.01f);
    EXPECT_EQ(rotate_->angles, rotate_->targetAngles);
    // A NaN frame time must be dropped: once in the angles it would stay there, and this
    // comparison would fail because NaN equals nothing.
    rotate_->Tick(std::nanf(""));
    EXPECT_EQ(rotate_->angles, rotate_->targetAngles);
}

TEST_F(BoardRotate, AGoneDragAreaOrBoardRootIsHarmless) {
    scene_->Destroy(*board_);
    // From here board_ points at a destroyed object, so TurnedDegrees must not be called; the case
    // reads the controller's own angles instead.
    scene_->EndFrame();
    rotate_->targetAngles.x += 5.0f;
    rotate_->Tick(16.0f);  // no board root: only the angles move
    EXPECT_NE(rotate_->angles, game::GameScene::BoardStartAngles());
    window_->Dispose();
    EXPECT_FALSE(rotate_->Attached());
    // Destroyed inside the case, while the area is already disposed of; the reset in TearDown then
    // finds nothing left to do.
    rotate_.reset();  // its listeners went with the area
}

}  // namespace
