#include "features/reward/OnlineRewardWnd.h"

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "features/reward/RewardFlight.h"
#include "game/windows/AdRequests.h"

namespace features {

using engine::ui::EventContext;
using engine::ui::GComponent;

OnlineRewardWnd::OnlineRewardWnd(int32_t baseReward)
    : baseReward_(baseReward > 0 ? baseReward : kBaseReward) {
    if (baseReward <= 0) {
        engine::Log::Warning("OnlineRewardWnd: a base reward of " + std::to_string(baseReward) + " coins; " +
                             std::to_string(kBaseReward) + " instead");
    }
}

void OnlineRewardWnd::OnOpen() {
    auto com = Component();
    multiplier_ = 1;
    video_.Reset();
    // A gift of an earlier opening still in the air is settled before this one is owed.
    Owed().Pay();
    Owed().Promise(baseReward_);
    core::MsgSender::PlayClipSound(kRewardClip);
    if (auto receive = com->GetChild("_ReceiveBtn")) {
        receive->OnClick().Add([this](EventContext&) { Close(); });
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->SetText("x" + std::to_string(kVideoMultiplier * baseReward_));
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
    if (auto coins = com->GetChild("_CoinLabel")) {
        coins->SetText("x" + std::to_string(baseReward_));
    }
    sparkles_.Show(*com);
}

void OnlineRewardWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SetTitle("在线礼包");
    if (auto receive = com->GetChild("_ReceiveBtn")) {
        core::SetMText(*receive, "领取");
    }
}

void OnlineRewardWnd::OnTick(float /*deltaMs*/) {
    video_.Refresh(*this);
}

void OnlineRewardWnd::OnVideoClick() {
    video_.Ask(*this, [this] {
        if (!IsClosing()) {
            multiplier_ = kVideoMultiplier;
            Close();
        }
    });
}

void OnlineRewardWnd::OnBeforeClose() {
    Owed().Promise(multiplier_ * baseReward_);
    std::weak_ptr<int> alive = alive_;
    const bool flying = FlyRewardIcons(*this, core::AppParam::offxy, "", [this, alive] {
        // Paid by key: also when the window object went before the coins landed.
        Owed().Pay();
        if (!alive.expired()) {
            DelayExit(0.0f);
        }
    });
    if (!flying) {
        Owed().Pay();
        return;
    }
    DelayExit(kLandingWaitSeconds);
}

void OnlineRewardWnd::OnDestroyed() {
    sparkles_.Hide();
    // Gone before the coins landed (the exit gave up waiting, or the UI went): paid now.
    Owed().Pay();
}

}  // namespace features
