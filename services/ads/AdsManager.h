#pragma once

#include <cstdint>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgCallBackBool.h"
#include "core/bus/MsgHandler.h"

namespace services {

// Answers the six ad messages: banners per window (AdsPos), rewarded videos and
// rewarded interstitials, interstitials at most one per 10 seconds, and whether a
// video is ready. It puts the ads component on "main" and reloads the host's
// open-app ad once a minute while none is available.
class AdsManager : public core::MsgHandler, public core::IManager, public core::ITickable {
public:
    // Rewarded ads completed since the last return-to-app interstitial.
    inline static int32_t AdsWatchedCount = 0;  // NOLINT(readability-identifier-naming)
    static constexpr float kInterstitialInterval = 10.0f;
    static constexpr float kOpenAdReloadMs = 60000.0f;

    void Init() override;
    bool Tick(float deltaMs) override;

    // The caller's callback, then on success the task completions and the count.
    static core::MsgCallBackBool::Callback WithCompletion(core::MsgCallBackBool::Callback cb);
    static void ResetForTests();

    int32_t lastAdsPos = 0;
    // Real time of the last accepted interstitial request.
    double lastInterstitialTime = 0.0;
    float interstitialInterval = kInterstitialInterval;
    float openAdReloadTimer = 0.0f;

private:
    void ApplyAdsPos(int32_t mask);
    void ShowInterstitial(core::MsgCallBackBool::Callback cb);
};

}  // namespace services
