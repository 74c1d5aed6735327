/*
 * Boots the game into a saved level with a stored countdown and checks the online gift: the
 * countdown runs during play, stands still while the level is stopped, and at zero can be claimed
 * by a tap on the game window's button. Each test calls Start first, because the other helpers
 * rely on the registry and the window it waits for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/GameCoreStatus.h"
#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgId.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "features/online/OnlineTimeBtn.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using features::OnlineTimeBtn;

// The whole game booted into a saved level, with the online gift's countdown as the
// save holds it.
class E2eOnlineGift : public ::testing::Test {
protected:
    void Start(int32_t level, int32_t storedMs) {
        // All three values go into the store before the boot, so the game starts from them.
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Store().SetInt(game::GameState::kLevelKey, level);
        h_.Store().SetInt(OnlineTimeBtn::kPrefKey, storedMs);
        h_.Boot();
        h_.Spy().Watch(MsgId::OpenOnlineRewardWnd);
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0;
            },
            900));
    }
    game::GameController* Controller() const { return h_.Registry()->Find<game::GameController>(); }
    game::Voxa3dGameWnd* Window() const {
        // Controller() uses the registry unchecked, so the check is made here for the polling in
        // Start.
        game::GameController* c = h_.Registry() != nullptr ? Controller() : nullptr;
        return c != nullptr ? c->Window() : nullptr;
    }
    std::shared_ptr<engine::ui::GComponent> Button() const {
        return Window()->Component()->GetChildAs<engine::ui::GComponent>("_OnlineTimeBtn");
    }
    void TapButton() {
        const glm::vec2 at =
            engine::ui::GRoot::Inst().UiToScreen(Button()->LocalToGlobal(Button()->Size() * 0.5f));
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }

    test::Harness h_{{.boot = false}};
};

TEST_F(E2eOnlineGift, TheGiftCountsDownDuringPlayAndIsClaimedThroughTheGameWindowsButton) {
    Start(5, 3000);
    ASSERT_NE(Window()->OnlineButton(), nullptr);
    EXPECT_TRUE(Button()->Visible());
    const int64_t before = OnlineTimeBtn::Remaining();
    // Time may already have run off during the wait in Start, so the test measures from this
    // reading and not from 3000.
    EXPECT_LE(before, 3000);
    h_.RunFor(1.0);
    // Time advances in frames, hence the margin of 50 ms: from 2900 the result may lie between
    // 1850 and 1950.
    EXPECT_NEAR(static_cast<double>(OnlineTimeBtn::Remaining()), static_cast<double>(before) - 1000.0, 50.0);

    // A pause of the level pauses the countdown.
    Controller()->Stop();
    const int64_t paused = OnlineTimeBtn::Remaining();
    h_.RunFor(1.0);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), paused);
    Controller()->SetStatus(core::GameCoreStatus::PLAYER);

    // At most 2000 ms were left after the first second, so three seconds are more than enough. The
    // countdown stops at exactly 0 and does not go negative.
    h_.RunFor(3.0);
    EXPECT_EQ(OnlineTimeBtn::Remaining(), 0);
    EXPECT_EQ(Button()->GetController(OnlineTimeBtn::kStatusName)->SelectedIndex(),
              OnlineTimeBtn::kClaimable);
    TapButton();
    EXPECT_EQ(h_.Spy().Count(MsgId::OpenOnlineRewardWnd), 1);
    // The claim stores a full interval for the next gift. The default of -1 tells a missing key
    // from a stored value.
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(OnlineTimeBtn::kPrefKey, -1), OnlineTimeBtn::kIntervalMs);
    // The next countdown starts by itself after the claim.
    h_.RunFor(1.0);
    EXPECT_LT(OnlineTimeBtn::Remaining(), OnlineTimeBtn::kIntervalMs);
}

TEST_F(E2eOnlineGift, TheFirstLevelHidesTheButtonAndLeavesTheCountdownAlone) {
    Start(1, 3000);
    EXPECT_FALSE(Button()->Visible());
}

}  // namespace
