#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/ads/AdNetworkLinks.h"
#include "services/ads/AdPlatform.h"

namespace services {

// The ads platform over the ad networks installed in this run (the desktop's house
// ads, the phone's host bridge): the units call the networks through their links,
// and each link hands its network's events straight to the unit made for them. The
// ads component hears the networks' start-up and their paid impressions.
//
// Make it after the networks are installed and let it go before they are: its
// links listen to them.
class NetworkAdPlatform : public IAdPlatform {
public:
    // deviceScale: the display's scale, for the adaptive banner's width in points.
    explicit NetworkAdPlatform(float deviceScale = 1.0f);
    ~NetworkAdPlatform() override;
    NetworkAdPlatform(const NetworkAdPlatform&) = delete;
    NetworkAdPlatform& operator=(const NetworkAdPlatform&) = delete;

    IMaxSdk& Max() override { return links_.max; }
    IIronSourceSdk& IronSource() override { return links_.ironSource; }
    // nullptr also lets go of every unit attached: their owner is going.
    void SetListener(IAdEvents* listener) override;

    void AdmobSetAppPauseOnBackground(bool pause) override;
    void AdmobInitialize() override;
    float AdmobDeviceScale() override { return deviceScale_; }
    void MaxInitialize(const MaxOptions& options) override;
    void IronSourceSetMetaData(const std::string& key, const std::string& value) override;
    void IronSourceInit(const std::string& appKey) override;
    void IronSourceOnPause(bool paused) override;

    void UnitMade(AdNetworkId network, AdKind kind, FullScreenUnit& unit) override;
    void UnitMade(AdNetworkId network, AdKind kind, BannerUnit& unit) override;

    std::unique_ptr<FullScreenUnit> AdmobRewarded(std::vector<std::string> ids) override;
    std::unique_ptr<FullScreenUnit> AdmobRewardedInterstitial(std::vector<std::string> ids) override;
    std::unique_ptr<FullScreenUnit> AdmobInterstitial(std::vector<std::string> ids) override;
    std::unique_ptr<BannerUnit> AdmobBanner(int32_t position, int32_t width, bool wanted,
                                            std::vector<std::string> ids) override;
    std::unique_ptr<BannerUnit> AdmobBigBanner(int32_t position, bool wanted,
                                               std::vector<std::string> ids) override;

    AdNetworkLinkSet& Links() { return links_; }
    // The direct network's position of a place on the 3 x 3 grid: top for 0 to 2,
    // centre for 3 to 5, bottom otherwise.
    static AdmobPosition AdmobPositionOf(int32_t place);
    static engine::sdk::AdFormat FormatOf(AdKind kind);

private:
    AdNetworkLink& LinkOf(AdNetworkId network);
    void OnMaxRevenue(const engine::sdk::AdEvent& event);
    void OnIronSourceRevenue(const engine::sdk::AdEvent& event);

    float deviceScale_;
    IAdEvents* listener_ = nullptr;
    AdNetworkLinkSet links_;
    // What was attached, to let go of it when the units' owner goes.
    std::vector<std::pair<AdNetworkLink*, const AdUnit*>> attached_;
};

}  // namespace services
