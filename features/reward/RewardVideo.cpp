/*
 * Guards a window's video button: the same readiness test drives its enabled look on each tick and
 * decides whether a click may ask. One flag blocks a second request until the first is answered or
 * the window resets it on opening.
 */
#include "features/reward/RewardVideo.h"

#include <utility>

#include "core/bus/MsgSender.h"
#include "core/ui/BaseWindow.h"
#include "engine/ui/GComponent.h"
#include "game/windows/AdRequests.h"

namespace features {

bool RewardVideo::Ready(const core::BaseWindow& window, bool allowed) const {
    return allowed && !asked_ && !window.IsClosing() && core::MsgSender::HasVideo();
}

void RewardVideo::Refresh(const core::BaseWindow& window, bool allowed) const {
    if (auto com = window.Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            video->SetEnabled(Ready(window, allowed));
        }
    }
}

void RewardVideo::Ask(core::BaseWindow& window, std::function<void()> onWatched, bool allowed) {
    if (!Ready(window, allowed)) {
        return;
    }
    // Set before the request, so that an answer arriving during the call can still clear it.
    asked_ = true;
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<engine::ui::GComponent> asked = window.Component();
    game::ShowVideoThen([this, &window, alive, asked, onWatched = std::move(onWatched)](bool watched) {
        // The alive test must stay first: window is held by reference and may be gone along with
        // this object.
        if (alive.expired() || asked.expired() || asked.lock() != window.Component()) {
            return;
        }
        asked_ = false;
        if (watched) {
            onWatched();
        }
    });
}

}  // namespace features
