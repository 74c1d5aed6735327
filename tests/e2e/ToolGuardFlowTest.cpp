#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/ToolBar.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tile/Voxa3DUI.h"
#include "game/tray/SlotTray.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::GameState;

// A saved level with both tools unlocked, booted until its tiles have landed.
class E2eToolGuard : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Store().SetInt(GameState::kLevelKey, 5);
        h_.Boot();
        h_.Spy().Watch(MsgId::FailVoxa3d);
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
    }
    game::Voxa3dGameWnd* Window() const {
        auto* c = h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
        return c != nullptr ? c->Window() : nullptr;
    }
    // Kinds of the board, one of each, in board order.
    std::vector<int32_t> Kinds() const {
        std::vector<int32_t> kinds;
        std::set<int32_t> seen;
        for (const game::Voxa3DUI* tile : Window()->Board()->Tiles()) {
            if (seen.insert(tile->kind).second) {
                kinds.push_back(tile->kind);
            }
        }
        return kinds;
    }

    test::Harness h_{{.boot = false}};
};

TEST_F(E2eToolGuard, AFullTrayTakesNoUndoAndFailsOnceEvenWhenTheClockRunsOut) {
    // Pairs of three kinds and one of a fourth: seven tiles without a triple.
    const std::vector<int32_t> kinds = Kinds();
    ASSERT_GE(kinds.size(), 4u);
    for (int i = 0; i < game::SlotTray::kSlots; ++i) {
        Window()->TakeKindToTray(kinds[static_cast<size_t>(i / 2)]);
    }
    game::SlotTray& tray = *Window()->Tray();
    ASSERT_TRUE(tray.Locked());
    ASSERT_TRUE(Window()->FailPending());
    // The clock was about to run out as the tray filled up.
    GameState::play.timeLimitMs = 60000;
    GameState::play.timeLeftMs = 100;
    GameState::AddLevelStars(1);

    const int32_t backs = GameState::progress.backs;
    Window()->Tools()->OnBackClick();
    EXPECT_EQ(GameState::progress.backs, backs);
    EXPECT_EQ(tray.Tiles().size(), static_cast<size_t>(game::SlotTray::kSlots));

    ASSERT_TRUE(h_.StepUntil([&] { return h_.Spy().Count(MsgId::FailVoxa3d) > 0; }, 120));
    h_.RunFor(0.3);
    ASSERT_EQ(h_.Spy().Count(MsgId::FailVoxa3d), 1);
    EXPECT_EQ(h_.Spy().All().front().value, game::GameController::kTrayFull);
}

TEST_F(E2eToolGuard, AClearedBoardTakesNoUndoWhileItsWinIsOnItsWay) {
    const int32_t kind = Window()->Board()->FirstKind();
    Window()->TakeKindToTray(kind);
    ASSERT_TRUE(Window()->Tray()->HasTiles());
    // The last pick has emptied the board: the clock stops and the win follows.
    GameState::play.timerFrozen = true;
    const int32_t backs = GameState::progress.backs;
    const size_t onBoard = Window()->Board()->Count();
    Window()->Undo();
    EXPECT_EQ(GameState::progress.backs, backs);
    EXPECT_EQ(Window()->Board()->Count(), onBoard);
    EXPECT_TRUE(Window()->Tray()->HasTiles());
}

}  // namespace
