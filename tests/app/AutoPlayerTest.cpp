#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "core/app/ManagerRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"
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
