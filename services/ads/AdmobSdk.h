#pragma once

#include <cstdint>
#include <string>

namespace services {

// Where the direct network places a banner view.
enum class AdmobPosition : int32_t { Top, Center, Bottom };

// A banner view's size in device-independent points. The bottom banner is an
// anchored adaptive banner as wide as the safe area; the big banner a medium rectangle.
struct AdmobSize {
    int32_t width = 320;
    int32_t height = 50;
    bool adaptive = false;

    static AdmobSize MediumRectangle() { return {300, 250, false}; }
    static AdmobSize AnchoredAdaptive(int32_t width) { return {width, 0, true}; }
    bool IsMediumRectangle() const { return !adaptive && width == 300 && height == 250; }
};

enum class AdmobFormat : int32_t { Interstitial, Rewarded, RewardedInterstitial };

// The operations of the direct network's SDK the units call. Its ads are objects
// made per load and its banners views, both named by handles; their events come
// back as calls of the units' On... methods with the handle, on the main thread.
class IAdmobSdk {
public:
    virtual ~IAdmobSdk() = default;
    // A banner view for the unit id; LoadBannerView loads it with an empty request.
    virtual int32_t CreateBannerView(const std::string& unitId, AdmobSize size, AdmobPosition position) = 0;
    virtual void LoadBannerView(int32_t view) = 0;
    virtual void ShowBannerView(int32_t view) = 0;
    virtual void HideBannerView(int32_t view) = 0;
    virtual void SetBannerViewPosition(int32_t view, AdmobPosition position) = 0;
    virtual void DestroyBannerView(int32_t view) = 0;
    // Loads a full-screen ad with an empty request: the handle of the ad object the
    // completion will name (loaded, or an error).
    virtual int32_t LoadAd(AdmobFormat format, const std::string& unitId) = 0;
    // Shows a loaded ad; the rewarded kinds report their reward through the reward callback.
    virtual void ShowAd(int32_t ad) = 0;
    virtual void DestroyAd(int32_t ad) = 0;
};

}  // namespace services
