/*
 * Connects the message bus to the ads component. Init ensures that the object "main" carries the
 * component and registers one handler per ad message; the handlers unpack the payload, pass the
 * request on and answer with a number or null. Outcomes of shows travel through the callback in
 * the message, not through that answer. Tick works apart from the messages and keeps the host's
 * open-app ad loaded.
 */
#include "services/ads/AdsManager.h"

#include <utility>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/bus/TaskType.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/ads/AdPlatform.h"
#include "services/ads/ZoUtilsAds.h"

namespace services {

namespace {

using core::IMsg;
using core::IMsgResult;
using core::MsgId;

const engine::ResetRegistry::Registration kAdsManagerReset{
    engine::ResetStage::Services, "services::AdsManager", &AdsManager::ResetForTests};

double RealNow() {
    return ZoUtilsAds::Clock().RealSeconds();
}

}  // namespace

// Only the static count is cleared; the mask, stamps and timers belong to each manager object.
void AdsManager::ResetForTests() {
    AdsWatchedCount = 0;
}

// The returned function owns the caller's callback and captures no manager, so it may run after
// the manager is gone. Each call with true reports the tasks and counts again, so it should run
// once per ad.
core::MsgCallBackBool::Callback AdsManager::WithCompletion(core::MsgCallBackBool::Callback cb) {
    return [cb = std::move(cb)](bool b) {
        // The callback may be empty; the tasks and the count still follow.
        if (cb) {
            cb(b);
        }
        if (!b) {
            return;
        }
        core::MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(core::TaskType::Daily_Ads), 1,
                                      true);
        core::MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(core::TaskType::LJ_LookAds),
                                      1, true);
        // Stops at the maximum, as signed overflow is undefined.
        if (AdsWatchedCount < INT32_MAX) {
            ++AdsWatchedCount;
        }
    };
}

void AdsManager::Init() {
    engine::Scene* scene = engine::Scene::Active();
    engine::GameObject* main = scene != nullptr ? scene->FindIncludingInactive("main") : nullptr;
    if (main == nullptr) {
        engine::Log::Error(
            "AdsManager: no object \"main\" for the ads component; every ad request answers false");
    } else if (main->GetComponent<ZoUtilsAds>() == nullptr) {
        // Added only when absent, so a second Init does not create a second component.
        main->AddComponent<ZoUtilsAds>();
    }
    Listen(MsgId::AdsPos, [this](IMsg& m) -> IMsgResult* {
        if (auto* mask = core::PayloadAs<core::MsgInt>(m)) {
            ApplyAdsPos(mask->value);
        }
        return core::MsgRstInt::Get(1);
    });
    // The answer 1 says only that the message was handled, even with a foreign payload. The
    // callback is moved out, so nobody may use the message's Cb afterwards.
    Listen(MsgId::ShowVideo, [](IMsg& m) -> IMsgResult* {
        if (auto* cb = core::PayloadAs<core::MsgCallBackBool>(m)) {
            ZoUtilsAds::OnShowVideo(WithCompletion(std::move(cb->Cb)));
        }
        return core::MsgRstInt::Get(1);
    });
    Listen(MsgId::HasVideo,
           [](IMsg&) -> IMsgResult* { return core::MsgRstInt::Get(ZoUtilsAds::CanLookVideo() ? 1 : 0); });
    Listen(MsgId::HasInterstitialVideo, [](IMsg&) -> IMsgResult* {
        return core::MsgRstInt::Get(ZoUtilsAds::CanLookInterVideo() ? 1 : 0);
    });
    // The callback goes on without WithCompletion, so plain interstitials complete no task and are
    // not counted.
    Listen(MsgId::ShowInterstitial, [this](IMsg& m) -> IMsgResult* {
        if (auto* cb = core::PayloadAs<core::MsgCallBackBool>(m)) {
            ShowInterstitial(std::move(cb->Cb));
        }
        return core::MsgRstInt::Get(0);
    });
    Listen(MsgId::ShowIntersVideo, [](IMsg& m) -> IMsgResult* {
        if (auto* cb = core::PayloadAs<core::MsgCallBackBool>(m)) {
            ZoUtilsAds::OnShowInterVideo(WithCompletion(std::move(cb->Cb)));
        }
        return nullptr;
    });
}

// Bit 1 is the top banner, 2 the big banner at the top, 4 the bottom banner, 8 the big banner at
// the bottom. Mask 5 asks for top and bottom and removes the big one. The start value is 0, so a
// first mask of 0 does nothing.
void AdsManager::ApplyAdsPos(int32_t mask) {
    if (mask == lastAdsPos) {
        return;
    }
    lastAdsPos = mask;
    if ((mask & 1) != 0) {
        ZoUtilsAds::OnShowTopBanner();
    } else {
        ZoUtilsAds::TopBannerDestory();
    }
    if ((mask & 2) != 0) {
        ZoUtilsAds::OnShowBigBanner(kAdTopCenter);
    } else {
        ZoUtilsAds::BigBannerDestory();
    }
    if ((mask & 4) != 0) {
        ZoUtilsAds::OnShowBannerBtm();
    } else {
        ZoUtilsAds::BtmBannerDestory();
    }
    // Tested last because a mask without bit 2 has just removed the big banner; mask 8 removes it
    // and then asks for it at the bottom.
    if ((mask & 8) != 0) {
        ZoUtilsAds::OnShowBigBanner(kAdBottomCenter);
    }
}

void AdsManager::ShowInterstitial(core::MsgCallBackBool::Callback cb) {
    const double now = RealNow();
    // Exactly the interval is still too soon: after a request at 100 s, one at 110 s is refused
    // and one at 110.5 s accepted. A refusal answers false and does not move the stamp.
    if (now - lastInterstitialTime <= interstitialInterval) {
        if (cb) {
            cb(false);
        }
        return;
    }
    // The spacing is measured on the clock it is tested against: real time.
    lastInterstitialTime = now;
    ISDKUtils* host = ZoUtilsAds::Host();
    // The open-app ad fills in when no interstitial is loaded. It gets no callback; the call below
    // takes it in both cases.
    if (!ZoUtilsAds::InterAdsIsLoaded() && host != nullptr && host->IsOpenAdAvailable()) {
        host->ShowOpenAd();
        core::MsgSender::UmengLog("SwitchInterAds", "OpenAds");
    }
    ZoUtilsAds::OnShowInterstitial(std::move(cb));
}

bool AdsManager::Tick(float deltaMs) {
    openAdReloadTimer += deltaMs;
    // The timer restarts only when a reload is requested. While an ad is available it keeps
    // growing, so once past the limit the first tick without an ad reloads at once.
    if (openAdReloadTimer > kOpenAdReloadMs) {
        ISDKUtils* host = ZoUtilsAds::Host();
        if (host != nullptr && !host->IsOpenAdAvailable()) {
            openAdReloadTimer = 0.0f;
            host->ReLoadOpenAds();
        }
    }
    return true;
}

}  // namespace services
