#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "engine/scene/GameObject.h"
#include "features/home/AutoOpenMgr.h"
#include "features/home/MainMgr.h"
#include "features/home/MainWnd.h"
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

// The game playing by itself takes the road of a finger: each of its taps takes a tile off the
// board of the level in play, and with the tray's triples vanishing it plays on without locking.
TEST(AppAutoPlayer, ItTapsTilesIntoTheTrayUntilItsCountIsDone) {
    test::Harness h{{.boot = false}};
    h.Store().SetInt(game::GuideSteps::kPrefKey, 1);
    h.Boot();
    auto window = [&]() -> game::Voxa3dGameWnd* {
        auto* c = h.Registry() != nullptr ? h.Registry()->Find<game::GameController>() : nullptr;
        return c != nullptr ? c->Window() : nullptr;
    };
    ASSERT_TRUE(h.StepUntil(
        [&] {
            game::Voxa3dGameWnd* w = window();
            return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                   !w->Board()->DropInPending();
        },
        900));
    const size_t tiles = window()->Board()->Count();
    constexpr int kTaps = 9;
    auto& player = h.Root().AddComponent<app::AutoPlayer>(kTaps);
    ASSERT_TRUE(h.StepUntil([&] { return player.TapsMade() == kTaps; }, 60 * 30));
    h.RunFor(3.0);
    EXPECT_EQ(player.TapsMade(), kTaps);
    // Level 1 holds 30 tiles: nine taps leave 21 on the board, or a next level begun.
    if (game::GameState::progress.level == 1) {
        EXPECT_EQ(window()->Board()->Count(), tiles - kTaps);
        EXPECT_FALSE(window()->Tray()->Locked());
        EXPECT_LT(window()->Tray()->Tiles().size(), 7u);
    }
}

}  // namespace

namespace {

bool HomeShown(test::Harness& h) {
    auto* mgr = h.Registry() != nullptr ? h.Registry()->Find<features::MainMgr>() : nullptr;
    return mgr != nullptr && mgr->Window() != nullptr && mgr->Window()->IsShown();
}

// From a new save the game playing by itself goes through the first level with its guide, the win
// windows to the home screen, presses the level button there like a player, wins that level too, and
// then, its levels done, stays on the home screen.
TEST(AppAutoPlayer, ItGoesHomeAfterAWinAndPlaysOnFromTheHomeScreen) {
    test::Harness h;
    auto& player = h.Root().AddComponent<app::AutoPlayer>(400, 2);
    auto controller = [&] {
        return h.Registry() != nullptr ? h.Registry()->Find<game::GameController>() : nullptr;
    };
    ASSERT_TRUE(h.StepUntil([&] { return player.LevelsWon() == 1; }, 60 * 90));
    ASSERT_TRUE(h.StepUntil([&] { return HomeShown(h); }, 60 * 5));
    EXPECT_EQ(game::GameState::progress.level, 2);
    EXPECT_GE(player.TapsMade(), 30) << "level 1's thirty tiles, tapped one by one";
    EXPECT_EQ(player.PlaysStarted(), 0);
    EXPECT_EQ(game::GameState::progress.lives, 5);

    // From the home screen into the next level; right after a win it costs no life.
    ASSERT_TRUE(h.StepUntil([&] { return player.PlaysStarted() == 1; }, 60 * 5));
    ASSERT_TRUE(h.StepUntil(
        [&] { return controller()->Status() == core::GameCoreStatus::PLAYER && !HomeShown(h); }, 60 * 5));
    EXPECT_EQ(game::GameState::progress.lives, 5);
    ASSERT_TRUE(h.StepUntil([&] { return player.LevelsWon() == 2; }, 60 * 120));
    ASSERT_TRUE(h.StepUntil([&] { return HomeShown(h); }, 60 * 5));
    EXPECT_EQ(game::GameState::progress.level, 3);
    h.RunFor(3.0);
    EXPECT_TRUE(HomeShown(h)) << "its levels are done: it stays on the home screen";
    EXPECT_EQ(player.PlaysStarted(), 1);
}

}  // namespace

namespace {

// From level 15 on a won level passes through the level window, the piggy bank filling and the win
// window (level 18 here: one the careful player wins at its first attempt); the game playing by itself waits
// through the first two, leaves the third for the home screen and plays on from there.
TEST(AppAutoPlayer, ItPassesThroughThePiggyBankFromLevelFifteen) {
    test::Harness h{{.boot = false}};
    h.Store().SetInt(game::GuideSteps::kPrefKey, 1);
    h.Store().SetInt(features::MainMgr::kFirstLoginKey, 1);
    h.Store().SetInt(game::GameState::kLevelKey, 18);
    h.Store().SetInt(game::GameState::kPiggyKey, 1200);
    h.Boot();
    auto& player = h.Root().AddComponent<app::AutoPlayer>(1000, 2);
    auto controller = [&] {
        return h.Registry() != nullptr ? h.Registry()->Find<game::GameController>() : nullptr;
    };
    bool levelWnd = false;
    bool piggy = false;
    bool win = false;
    auto watch = [&] {
        game::GameController* c = controller();
        if (c == nullptr) {
            return;
        }
        levelWnd = levelWnd || (c->LevelWindow() != nullptr && c->LevelWindow()->IsShown());
        // The piggy bank comes after the level window and before the win window.
        piggy = piggy || (levelWnd && !win && c->PigOverWindow() != nullptr && c->PigOverWindow()->IsShown());
        win = win || (piggy && c->GameOverWindow() != nullptr && c->GameOverWindow()->IsShown());
    };
    ASSERT_TRUE(h.StepUntil(
        [&] {
            watch();
            return player.LevelsWon() == 1;
        },
        60 * 150));
    EXPECT_TRUE(levelWnd);
    EXPECT_TRUE(piggy) << "the piggy bank shows between the level window and the win window";
    EXPECT_TRUE(win);
    EXPECT_GT(game::GameState::progress.piggyCoins, 1200);
    ASSERT_TRUE(h.StepUntil([&] { return HomeShown(h); }, 60 * 5));
    EXPECT_EQ(game::GameState::progress.level, 19);
    // It plays on: the next level starts from the home screen.
    ASSERT_TRUE(h.StepUntil([&] { return player.PlaysStarted() == 1; }, 60 * 5));
    EXPECT_TRUE(h.StepUntil(
        [&] { return controller()->Status() == core::GameCoreStatus::PLAYER && !HomeShown(h); }, 60 * 5));
}

}  // namespace

namespace {

// The second launch asks for a rating over the home screen: the game playing by itself closes the
// request, as a player would, and starts the level.
TEST(AppAutoPlayer, ItClosesTheRatingRequestOverTheHomeScreenAndPlays) {
    test::Harness h{{.boot = false}};
    h.Store().SetInt(game::GuideSteps::kPrefKey, 1);
    h.Store().SetInt(features::MainMgr::kFirstLoginKey, 1);
    h.Store().SetInt(features::AutoOpenMgr::kLaunchKey, 1);
    h.Store().SetInt(game::GameState::kLevelKey, 2);
    h.Boot();
    h.Spy().Watch(core::MsgId::OpenGoodWnd);
    auto& player = h.Root().AddComponent<app::AutoPlayer>(12);
    ASSERT_TRUE(h.StepUntil([&] { return player.PlaysStarted() == 1; }, 60 * 10));
    EXPECT_EQ(h.Spy().Count(core::MsgId::OpenGoodWnd), 1) << "the rating request came";
    auto* controller = h.Registry()->Find<game::GameController>();
    EXPECT_TRUE(h.StepUntil(
        [&] { return controller->Status() == core::GameCoreStatus::PLAYER && !HomeShown(h); }, 60 * 5));
    EXPECT_TRUE(h.StepUntil([&] { return player.TapsMade() > 0; }, 60 * 10));
}

}  // namespace
