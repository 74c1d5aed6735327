/*
 * Runs the celebration on two one-shot timers, both started when the window is shown. The first
 * fires the confetti and the cheer, the second closes the window, and destruction cancels both
 * before it hands control to the close action.
 */
#include "game/windows/LevelWnd.h"

#include <string>

#include "core/bus/MsgSender.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Timers.h"
#include "game/state/GameState.h"
#include "services/fx/VictoryConfetti.h"

namespace game {

void LevelWnd::OnShown() {
    confettiFired_ = false;
    if (auto com = Component()) {
        if (auto stars = com->GetChild("_StarCom")) {
            stars->SetText(std::to_string(GameState::play.levelStars));
        }
    }
    core::MsgSender::PlayClipSound(kStarSound);
    // Both timers die with the window object; each acts only while its component stands.
    confetti_ = engine::ui::Timers::CallLater(kConfettiDelaySeconds, [this] {
        if (!IsOpen()) {
            return;
        }
        const glm::ivec2 ui = engine::ui::GRoot::Inst().DesignSize();
        const float w = static_cast<float>(ui.x);
        const float h = static_cast<float>(ui.y);
        // Both bursts start at half the design height with y negated: for 720 x 1280 they stand at
        // (720, -640) and (0, -640).
        services::Victory_Right::Play(w, -h / 2.0f, 1.0f, 1.0f);
        services::Victory_Left::Play(0.0f, -h / 2.0f, 1.0f, 1.0f);
        core::MsgSender::PlayClipSound(kCheerSound);
        confettiFired_ = true;
    });
    // Counted from the showing, not from the confetti: the window closes 2.0 - 0.6 = 1.4 seconds
    // after the burst.
    autoClose_ = engine::ui::Timers::CallLater(kCloseDelaySeconds, [this] {
        if (IsOpen()) {
            Close();
        }
    });
}

void LevelWnd::OnDestroyed() {
    confetti_.Cancel();
    autoClose_.Cancel();
    if (closeAction_) {
        // Runs a copy, so an action that sets a new close action does not destroy the function
        // being executed.
        auto action = closeAction_;
        action();
    }
}

}  // namespace game
