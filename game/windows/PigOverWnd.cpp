/*
 * Shows the bank as it was, then after a delay credits the coins and lets OnTick play the drops.
 * The flag filling_ links the stages: Fill raises it, OnTick works only while it is set and lowers
 * it when the drops are used up, which starts the closing timer. The drops are only a picture; the
 * credit is made once, in Fill.
 */
#include "game/windows/PigOverWnd.h"

#include <string>

#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/Timers.h"
#include "engine/ui/Transition.h"
#include "game/state/GameState.h"

namespace game {

void PigOverWnd::OnOpen() {
    SetTitle("金猪存钱罐");
    if (auto full = Component()->GetChild("full")) {
        core::SetMText(*full, "满");
    }
    if (Component()->GetTransition(kDropTransition) == nullptr) {
        engine::Log::Warning("PigOverWnd: no \"DropCoin\" in the layout; the coins drop without a picture");
    }
}

void PigOverWnd::OnShown() {
    filling_ = false;
    dropsLeft_ = kDrops;
    // A closing timer left from an earlier showing would otherwise close this one.
    close_.Cancel();
    auto com = Component();
    const int32_t coins = GameState::progress.piggyCoins;
    if (auto bar = com->GetChildAs<engine::ui::GProgressBar>("_Bar")) {
        bar->SetMax(GameState::kPiggyCap);
        bar->SetValue(coins);
    }
    if (engine::ui::Controller* model = com->GetController("_Model")) {
        model->SetSelectedIndex(coins >= GameState::kPiggyCap ? 1 : 0);
    }
    // Both timers die with the window object; each acts only while its component stands.
    fill_ = engine::ui::Timers::CallLater(kFillDelaySeconds, [this] {
        if (IsOpen()) {
            Fill();
        }
    });
}

void PigOverWnd::Fill() {
    // Set even when the bank is still locked, because the drops are what leads to the closing of
    // the window.
    filling_ = true;
    if (GameState::PiggyUnlocked()) {
        // Half the stars, rounded down; the bank holds no more than its cap.
        GameState::AddPiggyCoins(GameState::play.levelStars / 2);
    }
    if (auto bar = Component()->GetChildAs<engine::ui::GProgressBar>("_Bar")) {
        // Read after the credit, so the bar runs to the new total: with 7 stars and 20 coins in an
        // unlocked bank below its cap, 7 / 2 = 3 and the bar goes to 23.
        bar->TweenValue(GameState::progress.piggyCoins, kFillSeconds);
    }
}

void PigOverWnd::OnTick(float /*deltaMs*/) {
    auto com = Component();
    if (com == nullptr || !filling_) {
        return;
    }
    engine::ui::Transition* drop = com->GetTransition(kDropTransition);
    // Holds back the next drop, and after the last one the closing timer, until the running
    // transition ends. Without a transition one drop is counted per tick.
    if (drop != nullptr && drop->Playing()) {
        return;
    }
    if (dropsLeft_ > 0) {
        core::MsgSender::PlayClipSound(kDropSound);
        if (drop != nullptr) {
            drop->Play();
        }
        --dropsLeft_;
        return;
    }
    // Lowered before the timer starts; otherwise each later tick would start the timer anew and
    // put off the closing.
    filling_ = false;
    close_ = engine::ui::Timers::CallLater(kCloseAfterDropsSeconds, [this] {
        if (IsOpen()) {
            Close();
        }
    });
}

void PigOverWnd::OnDestroyed() {
    fill_.Cancel();
    close_.Cancel();
    filling_ = false;
    if (closeAction_) {
        auto action = closeAction_;
        action();
    }
}

}  // namespace game
