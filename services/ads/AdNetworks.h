#pragma once

#include <string>

namespace services {

// The operations of the ad networks' SDKs the ad units call. Their events come back
// as calls of the units' On... methods, on the main thread.
class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;
    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;
};

class IIronSourceSdk {
public:
    virtual ~IIronSourceSdk() = default;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace services
