#pragma once

#include <cstdint>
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
    // The bottom banner; the position is the network's position code.
    virtual void CreateBanner(const std::string& unitId, int32_t position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, uint32_t rgba) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    // The big banner (medium rectangle).
    virtual void CreateMRec(const std::string& unitId, int32_t position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    virtual void UpdateMRecPosition(const std::string& unitId, int32_t position) = 0;
};

class IIronSourceSdk {
public:
    virtual ~IIronSourceSdk() = default;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    // The standard-size banner at the bottom.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

}  // namespace services
