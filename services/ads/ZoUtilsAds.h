#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "services/ads/AdGroups.h"
#include "services/ads/AdPlatform.h"
#include "services/ads/AdUnit.h"
#include "services/ads/BannerUnits.h"
#include "services/host/ISDKUtils.h"

namespace services {

// The ads component of the root object "main": it starts the three ad networks once
// the user's consent is known, holds the five ad groups, polls them every frame and
// turns their results into the answer of the one ad request that waits.
//
// Every request is answered exactly once: true when its ad earned its result (a
// reward, an interstitial that finished), false when nothing could be shown, when a
// rewarded ad left the screen without its reward, or when a newer request came
// first. A result is paid only to the request whose ad gave it.
class ZoUtilsAds : public engine::Component, public IAdEvents {
public:
    using Callback = std::function<void(bool)>;
    static constexpr const char* kAdsClass = "ZoUtils.AdsUtils";
    // How long a rewarded ad that left the screen may still send its reward.
    static constexpr double kRewardGraceSeconds = 2.0;
    static constexpr float kLinkRetrySeconds = 15.0f;

    // The one instance; nullptr while there is none.
    inline static ZoUtilsAds* inst = nullptr;
    // What the current window asks for. The top banner is only recorded (no unit
    // exists); the other two are also the first wish of banner units made later.
    inline static bool BannerShowTop = false;  // NOLINT(readability-identifier-naming)
    inline static bool BannerShowBtm = false;  // NOLINT(readability-identifier-naming)
    inline static bool BannerShowBig = false;  // NOLINT(readability-identifier-naming)
    // The user has touched the UI since the app last lost focus.
    inline static bool isTouch = false;

    // The units read these clocks; tests set their own (nullptr: the engine's).
    static void UseClock(const AdClock* clock);
    static const AdClock& Clock();
    // The host bridge for open-app ads and the badge (SDKUtils::inst unless a test set one).
    static ISDKUtils* Host();
    static void UseHost(ISDKUtils* host);
    static void ResetForTests();

    ZoUtilsAds();
    ~ZoUtilsAds() override;

    // Consent: 0 not yet known, 1 "NON_PERSONALIZED", 2 "PERSONALIZED".
    int32_t IsChildAds = 0;                                    // NOLINT(readability-identifier-naming)
    std::unique_ptr<BottomBannerGroup> BtmAds;                 // NOLINT(readability-identifier-naming)
    std::unique_ptr<BigBannerGroup> BigAds;                    // NOLINT(readability-identifier-naming)
    std::unique_ptr<RewardedGroup> VideoAds1;                  // NOLINT(readability-identifier-naming)
    std::unique_ptr<InterstitialGroup> InterAds;               // NOLINT(readability-identifier-naming)
    std::unique_ptr<RewardedInterstitialGroup> InterVideoAds;  // NOLINT(readability-identifier-naming)
    // The consent answer has come and the networks were started.
    bool isLinkAdsed = false;
    // Seconds to the next start-up attempt.
    float time = 0.0f;
    // Real time of the last focus loss (plus 9999 when there was no click before it).
    double t = 0.0;
    // Real time of the last open-app ad shown on return, plus 30.
    double other_t = 0.0;  // NOLINT(readability-identifier-naming)

    static bool CanLookVideo();
    static bool CanLookInterVideo();
    static bool InterAdsIsLoaded();
    // Store the request (answering a waiting one with false first) and show the
    // group's ad, or answer false at once. Without the component: false at once.
    static void OnShowVideo(Callback action);
    static void OnShowInterVideo(Callback action);
    static void OnShowInterstitial(Callback action);
    // Answers the waiting request with status, if there is one.
    static void CallBack(bool status);
    // Whether a request with a callback waits for its answer.
    static bool HasPending();

    static void OnShowTopBanner();
    static void TopBannerDestory();
    static void OnShowBannerBtm();
    static void BtmBannerDestory();
    static void OnShowBigBanner(int32_t position);
    static void BigBannerDestory();

    // Another platform took over: the request that waits is answered false, the
    // units of the old one go, and the networks are linked again from the start.
    void UsePlatform(IAdPlatform& platform);

    // The host's consent answer.
    void OkBack(std::string_view status);
    // The app was paused or resumed.
    void OnApplicationPause(bool paused);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // IAdEvents
    void OnAdmobInitialized() override;
    void OnMaxInitialized() override;
    void OnIronSourceInitialized() override;
    void OnMaxEvent(MaxFormat format, AdEvent event, const std::string& unitId) override;
    void OnMaxRevenuePaid(MaxFormat format, const MaxRevenue& paid) override;
    void OnIronSourceEvent(IronSourceFormat format, AdEvent event) override;
    void OnIronSourceImpression(const IronSourceImpression* impression) override;

private:
    enum class Format : uint8_t { Video, Interstitial, InterVideo };
    // The request that waits: its callback (maybe none), and the unit whose show
    // owes the answer.
    struct Request {
        Callback callback;
        Format format = Format::Video;
        FullScreenUnit* shown = nullptr;
        // Real time the shown rewarded ad left the screen without its reward; -1 before.
        double endedAt = -1.0;
    };

    static void Show(Format format, Callback action);
    // A group's result: answers the request when its ad gave it.
    void Deliver(FullScreenUnit* from, int32_t result);
    // A rewarded ad that left the screen without its reward is answered false once
    // the grace for a late reward is over.
    void CheckRewardedEnd();
    void LinkAds();
    void InitAds();
    void RequestConsent();
    static void LogImpression(const std::string& platform, const std::string& source, const std::string& unit,
                              const std::string& format, double value);
    static void Route(FullScreenUnit* unit, AdEvent event);
    static void Route(BannerUnit* unit, AdEvent event);

    IAdPlatform* platform_ = nullptr;
    std::unique_ptr<Request> request_;
    bool maxRevenue_ = false;
    bool ironSourceStarted_ = false;
};

}  // namespace services
