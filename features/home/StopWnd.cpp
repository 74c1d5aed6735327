#include "features/home/StopWnd.h"

#include "core/bus/MsgBus.h"
#include "core/bus/MsgSender.h"
#include "core/time/TimeMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "features/settings/Interstitial.h"

namespace features {
namespace {

void SetGameTimeSpeed(float speed) {
    if (core::TimeMgr* time = core::TimeMgr::Instance) {
        time->TimeSp = speed;
    } else {
        engine::Log::Warning("StopWnd: no time manager; game time cannot be held");
    }
}

}  // namespace

void StopWnd::OnOpen() {
    if (auto go = Component()->GetChild("_Continue")) {
        go->OnClick().Add([this](engine::ui::EventContext&) { Close(); });
    }
    SetGameTimeSpeed(0.0f);
    core::MsgSender::SendInt(core::MsgId::AdsPos, kAdsPos);
}

void StopWnd::OnLanguageChanged() {
    SetTitle("继续[大]");
    if (auto desc = Component() != nullptr ? Component()->GetChild("_DescLabel") : nullptr) {
        core::SetMText(*desc, "游戏已暂停");
    }
}

void StopWnd::OnDestroyed() {
    SetGameTimeSpeed(1.0f);
    // Nothing waits for the interstitial: the game goes on whether one shows or not. A
    // window taken down with the app asks for none.
    if (core::MsgBus::Instance != nullptr) {
        ShowInterstitialThen([] {});
    }
}

}  // namespace features
