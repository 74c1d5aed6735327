// A won level from level 15 on passes through the piggy bank window between the level
// window and the win window, and drops half its stars into the bank; below 15 it
// goes straight on to the win window.
#include <gtest/gtest.h>

#include <string>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/LevelWnd.h"
#include "game/windows/PigOverWnd.h"
#include "support/Harness.h"

namespace {

using game::GameState;

// One run of the test: the level written into the save, and whether the piggy bank window must
// appear after it is won.
struct PiggyCase {
    int32_t level;
    bool piggy;
};

class E2ePiggy : public ::testing::TestWithParam<PiggyCase> {
protected:
    // The store is filled before Boot, so the game starts with the guide done, at the case's level
    // and with a known bank. The wait then holds until the tiles have landed, giving up after 900
    // steps.
    void SetUp() override {
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Store().SetInt(GameState::kLevelKey, GetParam().level);
        h_.Store().SetInt(GameState::kPiggyKey, kPiggyStart);
        h_.Boot();
        h_.Spy().Watch(core::MsgId::PlayClipSound);
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
    }

    game::GameController* Controller() const {
        // Null until the registry exists, so the wait in SetUp can poll from the first step.
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    game::Voxa3dGameWnd* Window() const { return Controller() != nullptr ? Controller()->Window() : nullptr; }

    // Three of a kind at a time until the board is empty.
    void ClearTheBoard() {
        game::Voxa3dGameWnd* window = Window();
        game::BoardRoot& board = *window->Board();
        game::SlotTray& tray = *window->Tray();
        while (!board.IsEmpty()) {
            const int32_t kind = board.FirstKind();
            for (int i = 0; i < 3 && !board.IsEmpty(); ++i) {
                window->TakeKindToTray(kind);
            }
            // Each triple must leave the tray before the next is taken. After the last one there
            // is no wait here: the test itself waits for the level window.
            if (!board.IsEmpty()) {
                ASSERT_TRUE(h_.StepUntil([&] { return !tray.HasTiles() && tray.Vanishing().empty(); }, 240));
            }
        }
    }

    int Drops() {
        int n = 0;
        for (const auto& seen : h_.Spy().All()) {
            // The sum binds looser than the conditional, so each matching sound adds one and
            // anything else adds zero.
            n += seen.id == core::MsgId::PlayClipSound && seen.text == game::PigOverWnd::kDropSound ? 1 : 0;
        }
        return n;
    }

    // Not zero, so a bank that was overwritten instead of added to would fail the check.
    static constexpr int32_t kPiggyStart = 1200;
    test::Harness h_{{.boot = false}};
};

TEST_P(E2ePiggy, AWonLevelPassesThroughThePiggyWindowFromLevel15) {
    const PiggyCase c = GetParam();
    ClearTheBoard();
    ASSERT_TRUE(h_.StepUntil(
        [&] { return Controller()->LevelWindow() != nullptr && Controller()->LevelWindow()->IsShown(); },
        300));
    const int32_t stars = GameState::play.levelStars;
    // With a single star the halved amount would be 0, and the bank check would pass without any
    // deposit.
    EXPECT_GT(stars, 1);
    ASSERT_TRUE(h_.StepUntil([&] { return !Controller()->LevelWindow()->IsOpen(); }, 300));
    // Gives the controller time to open whatever follows the closed level window before the
    // pointers are read.
    h_.Step(2);
    game::PigOverWnd* pig = Controller()->PigOverWindow();
    if (!c.piggy) {
        EXPECT_EQ(pig, nullptr);
        EXPECT_TRUE(Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown());
        EXPECT_EQ(GameState::progress.piggyCoins, kPiggyStart);
        EXPECT_EQ(Drops(), 0);
        return;
    }
    ASSERT_NE(pig, nullptr);
    EXPECT_TRUE(pig->IsShown());
    EXPECT_TRUE(Controller()->GameOverWindow() == nullptr || !Controller()->GameOverWindow()->IsOpen());
    // The bank fills, five coins drop, and the win window follows once it is gone.
    ASSERT_TRUE(h_.StepUntil([&] { return !pig->IsOpen(); }, 900));
    // Integer division drops the odd star: 7 stars would give 1200 + 3 = 1203.
    EXPECT_EQ(GameState::progress.piggyCoins, kPiggyStart + stars / 2);
    // The number of drops is fixed and does not depend on the stars won.
    EXPECT_EQ(Drops(), 5);
    ASSERT_TRUE(h_.StepUntil(
        [&] {
            return Controller()->GameOverWindow() != nullptr && Controller()->GameOverWindow()->IsShown();
        },
        60));
    EXPECT_EQ(GameState::progress.level, c.level) << "the level counts once the win window is gone";
}

// The two levels sit on either side of the threshold, and the lambda names the runs Level14 and
// Level15.
INSTANTIATE_TEST_SUITE_P(Levels, E2ePiggy, ::testing::Values(PiggyCase{14, false}, PiggyCase{15, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
