#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdNetworks.h"
#include "services/ads/BannerUnits.h"
#include "services/ads/FullScreenUnits.h"

namespace services {

// Banner places on the 3 x 3 grid the units take (0 top left, 8 bottom right).
inline constexpr int32_t kAdTopCenter = 1;
inline constexpr int32_t kAdBottomCenter = 7;

// The ad formats of the Max network as its events name them.
enum class MaxFormat : uint8_t { Banner, MRec, Interstitial, Rewarded };
// The ad formats of the IronSource network.
enum class IronSourceFormat : uint8_t { Banner, Interstitial, Rewarded };

// What a network says about one ad. For the IronSource rewarded video, Loaded is
// "available" and LoadFailed "unavailable"; Displayed is "opened", Hidden "closed".
enum class AdEvent : uint8_t { Loaded, LoadFailed, Displayed, Hidden, DisplayFailed, Reward };

// The networks and the formats of the units, for a platform that is told of each unit made.
enum class AdNetworkId : uint8_t { Max, Admob, IronSource };
enum class AdKind : uint8_t { BottomBanner, BigBanner, Interstitial, Rewarded, RewardedInterstitial };

// A paid impression as the Max network reports it.
struct MaxRevenue {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0.0;
};

// An impression as the IronSource network reports it; the revenue may be missing.
struct IronSourceImpression {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::optional<double> revenue;
};

// The Max network's start-up options.
struct MaxOptions {
    bool verboseLogging = false;
    bool ageRestrictedUser = false;
    bool doNotSell = false;
    bool hasUserConsent = true;
    bool creativeDebugger = false;
};

// Where the networks' start-up answers and ad events go (the ads component). All
// arrive on the main thread.
class IAdEvents {
public:
    virtual ~IAdEvents() = default;
    virtual void OnAdmobInitialized() = 0;
    virtual void OnMaxInitialized() = 0;
    virtual void OnIronSourceInitialized() = 0;
    virtual void OnMaxEvent(MaxFormat format, AdEvent event, const std::string& unitId) = 0;
    virtual void OnMaxRevenuePaid(MaxFormat format, const MaxRevenue& paid) = 0;
    virtual void OnIronSourceEvent(IronSourceFormat format, AdEvent event) = 0;
    // nullptr: an impression without data.
    virtual void OnIronSourceImpression(const IronSourceImpression* impression) = 0;
};

// The three ad networks as the ads component starts them: the SDK calls the units
// make, the start-up calls, and the Admob units, which that network's layer builds
// (its ads are objects created per load). Every call has a neutral default, so a
// platform without networks (the default one) loads nothing and answers nothing.
class IAdPlatform {
public:
    virtual ~IAdPlatform() = default;

    virtual IMaxSdk& Max() = 0;
    virtual IIronSourceSdk& IronSource() = 0;
    // Where the events go from now on; nullptr stops them.
    virtual void SetListener(IAdEvents* /*listener*/) {}
    // Whether the device reports any network reachability.
    virtual bool IsReachable() { return true; }

    virtual void AdmobSetAppPauseOnBackground(bool /*pause*/) {}
    // Answered later with OnAdmobInitialized.
    virtual void AdmobInitialize() {}
    // The device's display scale, for the adaptive banner's width in points.
    virtual float AdmobDeviceScale() { return 1.0f; }
    // Answered later with OnMaxInitialized.
    virtual void MaxInitialize(const MaxOptions& /*options*/) {}
    virtual void IronSourceSetMetaData(const std::string& /*key*/, const std::string& /*value*/) {}
    // Starts the network for rewarded video, interstitial and banner; answered later
    // with OnIronSourceInitialized.
    virtual void IronSourceInit(const std::string& /*appKey*/) {}
    virtual void IronSourceOnPause(bool /*paused*/) {}

    // A unit the ads component made, once, right after making it. A platform whose
    // networks hand their events to the units themselves attaches it here; by default
    // the events come through IAdEvents.
    virtual void UnitMade(AdNetworkId /*network*/, AdKind /*kind*/, FullScreenUnit& /*unit*/) {}
    virtual void UnitMade(AdNetworkId /*network*/, AdKind /*kind*/, BannerUnit& /*unit*/) {}

    // The Admob units; nullptr where this platform has none.
    virtual std::unique_ptr<FullScreenUnit> AdmobRewarded(std::vector<std::string> /*ids*/) {
        return nullptr;
    }
    virtual std::unique_ptr<FullScreenUnit> AdmobRewardedInterstitial(std::vector<std::string> /*ids*/) {
        return nullptr;
    }
    virtual std::unique_ptr<FullScreenUnit> AdmobInterstitial(std::vector<std::string> /*ids*/) {
        return nullptr;
    }
    // An anchored adaptive banner `width` points wide.
    virtual std::unique_ptr<BannerUnit> AdmobBanner(int32_t /*position*/, int32_t /*width*/, bool /*wanted*/,
                                                    std::vector<std::string> /*ids*/) {
        return nullptr;
    }
    // A medium rectangle.
    virtual std::unique_ptr<BannerUnit> AdmobBigBanner(int32_t /*position*/, bool /*wanted*/,
                                                       std::vector<std::string> /*ids*/) {
        return nullptr;
    }
};

// The platform of this run. Until one is installed, a platform without networks:
// nothing starts, nothing loads, and every ad request answers false at once. A
// platform installed while the ads component runs takes over from the old one
// (ZoUtilsAds::UsePlatform) before the old one goes.
class AdPlatform {
public:
    static void Install(std::unique_ptr<IAdPlatform> platform);
    static IAdPlatform& Current();
    // The installed platform, or nullptr; creates none.
    static IAdPlatform* Peek();
    static void ResetForTests();
};

}  // namespace services
