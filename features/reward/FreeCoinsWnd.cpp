/*
 * Offers one fixed coin reward for a rewarded video. Opening settles any older debt and sets the
 * reward; a click asks for a video, and one watched to the end saves the debt, starts the coin
 * flight and pays on landing. Opening, landing and destruction all pay from the same saved debt,
 * so whichever comes first clears it and the others find nothing owed.
 */
#include "features/reward/FreeCoinsWnd.h"

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/ui/GComponent.h"
#include "features/coins/CoinMgr.h"
#include "features/reward/RewardFlight.h"
#include "game/windows/AdRequests.h"

namespace features {

using engine::ui::EventContext;
using engine::ui::GComponent;

void FreeCoinsWnd::OnOpen() {
    auto com = Component();
    busy_ = false;
    // Must come before a new video is promised: a promise replaces the saved amount, so coins
    // still owed from earlier would be lost.
    Owed().Pay();
    reward_ = CoinMgr::VideoCoinReward(watchedCount_ ? watchedCount_() : 0);
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
    if (auto coins = com->GetChild("_CoinLabel")) {
        coins->SetText(std::to_string(reward_));
    }
    sparkles_.Show(*com);
}

void FreeCoinsWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SetTitle("免费金币！");
    if (auto video = com->GetChild("_LookAdsBtn")) {
        core::SetMText(*video, "领取");
    }
    if (auto desc = com->GetChild("_DescLab")) {
        core::MTextFormat(*desc, "观看视频并免费获得{0}个金币！", reward_);
    }
}

void FreeCoinsWnd::OnTick(float /*deltaMs*/) {
    if (auto com = Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            video->SetEnabled(!busy_ && !IsClosing() && core::MsgSender::HasVideo());
        }
    }
}

void FreeCoinsWnd::OnVideoClick() {
    // Checked again on the click, because the button's enabled state is only as fresh as the last
    // tick.
    if (busy_ || IsClosing() || !core::MsgSender::HasVideo()) {
        return;
    }
    busy_ = true;
    // What the window shows is what it pays, whatever the count is after this video.
    const int32_t coins = reward_;
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<GComponent> asked = Component();
    game::ShowVideoThen([this, alive, asked, coins](bool watched) {
        // alive is tested first, since Component() and IsClosing() need a living window. expired()
        // is tested too, because an expired pointer locks to null and would equal a null
        // Component().
        if (alive.expired() || asked.expired() || asked.lock() != Component() || IsClosing()) {
            return;
        }
        if (!watched) {
            busy_ = false;
            return;
        }
        Watched(coins);
    });
}

void FreeCoinsWnd::Watched(int32_t coins) {
    Occlude();
    Owed().Promise(coins);
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<GComponent> asked = Component();
    const bool flying = FlyRewardIcons(*this, core::AppParam::offxy, "", [this, alive, asked] {
        // Needs only the static key, so it works even when the window object is already gone.
        Owed().Pay();
        if (!alive.expired() && !asked.expired() && asked.lock() == Component()) {
            Close();
        }
    });
    if (!flying) {
        Owed().Pay();
        Close();
    }
}

void FreeCoinsWnd::OnDestroyed() {
    sparkles_.Hide();
    Owed().Pay();
}

}  // namespace features
