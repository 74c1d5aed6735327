/*
 * Plays the purchase of tools from start to finish: a tap on an empty tool opens its claim window,
 * and the test then buys or closes. Set-up writes the saved progress, boots the game, waits until
 * the board is ready and only then empties the stock. Taps go through the harness as screen
 * positions, so they take the same path as a player's. A small handler answers the coin messages,
 * and the spy's record of sounds tells whether the tool bar played its change animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ManagerRegistry.h"
#include "core/bus/MsgHandler.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "game/board/BoardRoot.h"
#include "game/play/GameController.h"
#include "game/play/GuideSteps.h"
#include "game/play/ToolBar.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/tray/SlotTray.h"
#include "game/windows/ClaimToolWnd.h"
#include "support/Harness.h"

namespace {

using core::MsgId;
using game::GameState;

// Stands in for the coin wallet until it is part of the game.
class Purse : public core::MsgHandler {
public:
    Purse() {
        Listen(MsgId::GetCoin, [this](core::IMsg&) { return core::MsgRstInt::Get(coins); });
        // The amount is subtracted without a check of the balance, so a test must provide enough
        // coins before it buys.
        Listen(MsgId::UseCoin, [this](core::IMsg& m) -> core::IMsgResult* {
            coins -= static_cast<core::MsgInt&>(m).value;
            return nullptr;
        });
    }
    int32_t coins = 0;
};

// A saved level with both tools unlocked and none of either left, played with real taps.
class E2eClaimTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Both values must be in the store before the boot, which is why the harness is made with
        // boot switched off.
        h_.Store().SetInt(game::GuideSteps::kPrefKey, 1);
        h_.Store().SetInt(GameState::kLevelKey, 5);
        h_.Boot();
        h_.Spy().Watch(MsgId::PlayClipSound);
        // The board has to exist, hold tiles and have finished dropping them in before a tap makes
        // sense. If 900 steps are not enough, the fatal assertion in set-up keeps the test body
        // from running.
        ASSERT_TRUE(h_.StepUntil(
            [&] {
                game::Voxa3dGameWnd* w = Window();
                return w != nullptr && w->IsShown() && w->Board() != nullptr && w->Board()->Count() > 0 &&
                       !w->Board()->DropInPending();
            },
            900));
        purse_ = core::MsgHandler::Create<Purse>();
        GameState::progress.tips = 0;
        GameState::progress.backs = 0;
        // Shows the zero stock without the change sound. The spy is already watching, so a sound
        // here would upset the counts in the tests.
        Window()->Tools()->Refresh(false);
    }
    game::GameController* Controller() const {
        return h_.Registry() != nullptr ? h_.Registry()->Find<game::GameController>() : nullptr;
    }
    game::Voxa3dGameWnd* Window() const {
        game::GameController* c = Controller();
        return c != nullptr ? c->Window() : nullptr;
    }
    // The assertions return from this helper alone; the calling test carries on after a failure.
    void PressUi(const std::shared_ptr<engine::ui::GComponent>& com, const std::string& path) {
        ASSERT_NE(com, nullptr) << path;
        auto obj = com->GetChildByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        // The centre of the object goes from its local space to UI units and then to screen
        // pixels, which is what the harness expects.
        const glm::vec2 at = engine::ui::GRoot::Inst().UiToScreen(obj->LocalToGlobal(obj->Size() * 0.5f));
        // Press and release each get a step of their own, so the game sees them in separate
        // frames.
        h_.Press(at);
        h_.Step();
        h_.Release(at);
        h_.Step();
    }
    // Counts over the whole record since set-up and clears nothing, so the result is a running
    // total.
    int Sounds(std::string_view clip) {
        int n = 0;
        for (const auto& seen : h_.Spy().All()) {
            n += seen.id == MsgId::PlayClipSound && seen.text == clip ? 1 : 0;
        }
        return n;
    }

    test::Harness h_{{.boot = false}};
    // Declared after the harness, so it is destroyed first, while the harness still exists.
    std::unique_ptr<Purse> purse_;
};

TEST_F(E2eClaimTool, AnEmptyHintOpensItsWindowAndThreeBoughtShowOnTheToolBar) {
    purse_->coins = 1000;
    PressUi(Window()->Component(), "_TipBtn");
    game::ClaimTipsWnd* wnd = Controller()->ClaimTipsWindow();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(h_.StepUntil([&] { return wnd->IsShown(); }, 120));
    // The other tool's window has not been made, so the tap opened just the one it belongs to.
    EXPECT_EQ(Controller()->ClaimBackWindow(), nullptr);
    PressUi(wnd->Component(), "_BuyBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return !wnd->IsOpen(); }, 120));
    // The purchase costs 900: 1000 goes down to 100, and the stock rises from 0 to 3.
    EXPECT_EQ(purse_->coins, 100);
    EXPECT_EQ(GameState::progress.tips, 3);
    // The tool bar shows the new stock with its change animation.
    auto tip = Window()->Component()->GetChild("_TipBtn");
    EXPECT_EQ(tip->Text(), "3");
    EXPECT_EQ(Sounds(game::ToolBar::kChangeSound), 1);
}

TEST_F(E2eClaimTool, AnEmptyUndoOpensItsWindowAndClosingItBuysNothing) {
    // The undo needs something to take back, so tiles are brought to the tray first.
    Window()->TakeKindToTray(Window()->Board()->FirstKind());
    ASSERT_TRUE(h_.StepUntil([&] { return Window()->Tray()->HasTiles(); }, 60));
    PressUi(Window()->Component(), "_BackBtn");
    game::ClaimBackWnd* wnd = Controller()->ClaimBackWindow();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(h_.StepUntil([&] { return wnd->IsShown(); }, 120));
    PressUi(wnd->Component(), "_BtmPanel._CloseBtn");
    ASSERT_TRUE(h_.StepUntil([&] { return !wnd->IsOpen(); }, 120));
    EXPECT_EQ(GameState::progress.backs, 0);
    EXPECT_TRUE(Window()->Tray()->HasTiles());
    EXPECT_EQ(Sounds(game::ToolBar::kChangeSound), 0);
    // It opens again on the next empty undo.
    PressUi(Window()->Component(), "_BackBtn");
    // The same pointer is used after the close: the window object survives it and is shown again.
    ASSERT_TRUE(h_.StepUntil([&] { return wnd->IsShown(); }, 120));
}

}  // namespace
