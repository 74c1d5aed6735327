#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdNetwork.h"
#include "services/ads/AdNetworks.h"
#include "services/ads/AdmobSdk.h"
#include "services/ads/BannerUnits.h"
#include "services/ads/FullScreenUnits.h"

namespace services {

// One network as its units see it: the network's SDK operations (IMaxSdk,
// IAdmobSdk, IIronSourceSdk) over an engine network, and the network's events
// handed to the unit of their format. Each format has at most one unit per
// network; a unit is attached once, after it is made, and its owner keeps the link
// for as long as the unit lives (the link is destroyed first: it stops listening).
//
// Events of a format with no unit are dropped, except the last availability of a
// network that loads by itself, which a unit attached later still hears.
//
// The ads module also hears the network's start (onInitialized) and its paid
// impressions (onRevenue) here.
class AdNetworkLink {
public:
    explicit AdNetworkLink(engine::sdk::IAdNetwork& network);
    virtual ~AdNetworkLink();
    AdNetworkLink(const AdNetworkLink&) = delete;
    AdNetworkLink& operator=(const AdNetworkLink&) = delete;

    void Attach(engine::sdk::AdFormat format, FullScreenUnit& unit);
    void Attach(engine::sdk::AdFormat format, BannerUnit& unit);
    void Detach(const AdUnit& unit);

    engine::sdk::IAdNetwork& Network() { return network_; }

    std::function<void()> onInitialized;
    std::function<void(const engine::sdk::AdEvent&)> onRevenue;

protected:
    virtual void Route(const engine::sdk::AdEvent& event);
    // The event for a full-screen unit or a banner; false when it is not the unit's
    // (another unit id, an old ad object).
    virtual bool ToFullScreen(FullScreenUnit& unit, const engine::sdk::AdEvent& event);
    virtual bool ToBanner(BannerUnit& unit, const engine::sdk::AdEvent& event);
    static bool HasId(const AdUnit& unit, const std::string& unitId);

    engine::sdk::IAdNetwork& network_;
    std::map<engine::sdk::AdFormat, FullScreenUnit*> fullScreen_;
    std::map<engine::sdk::AdFormat, BannerUnit*> banners_;
    std::map<engine::sdk::AdFormat, engine::sdk::AdEvent> unheard_;
};

class MaxLink : public AdNetworkLink, public IMaxSdk {
public:
    explicit MaxLink(engine::sdk::IAdNetwork& network) : AdNetworkLink(network) {}

    void LoadInterstitial(const std::string& unitId) override;
    void ShowInterstitial(const std::string& unitId) override;
    void LoadRewardedAd(const std::string& unitId) override;
    void ShowRewardedAd(const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, int32_t position) override;
    void SetBannerBackgroundColor(const std::string& unitId, uint32_t rgba) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void CreateMRec(const std::string& unitId, int32_t position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    void UpdateMRecPosition(const std::string& unitId, int32_t position) override;

private:
    // The banner of a unit id and format; 0 before it was created.
    int32_t BannerOf(engine::sdk::AdFormat format, const std::string& unitId) const;
    void Create(engine::sdk::AdFormat format, const std::string& unitId, int32_t position);
    std::map<std::pair<engine::sdk::AdFormat, std::string>, int32_t> bannerViews_;
};

class AdmobLink : public AdNetworkLink, public IAdmobSdk {
public:
    explicit AdmobLink(engine::sdk::IAdNetwork& network) : AdNetworkLink(network) {}

    int32_t CreateBannerView(const std::string& unitId, AdmobSize size, AdmobPosition position) override;
    void LoadBannerView(int32_t view) override { network_.LoadBanner(view); }
    void ShowBannerView(int32_t view) override { network_.ShowBanner(view); }
    void HideBannerView(int32_t view) override { network_.HideBanner(view); }
    void SetBannerViewPosition(int32_t view, AdmobPosition position) override;
    void DestroyBannerView(int32_t view) override { network_.DestroyBanner(view); }
    int32_t LoadAd(AdmobFormat format, const std::string& unitId) override;
    void ShowAd(int32_t ad) override;
    void DestroyAd(int32_t ad) override;

    // The grid place of a position: top centre, centre, bottom centre.
    static int32_t PlaceOf(AdmobPosition position);

protected:
    bool ToFullScreen(FullScreenUnit& unit, const engine::sdk::AdEvent& event) override;
    bool ToBanner(BannerUnit& unit, const engine::sdk::AdEvent& event) override;

private:
    std::map<int32_t, engine::sdk::AdFormat> adFormats_;
};

class IronSourceLink : public AdNetworkLink, public IIronSourceSdk {
public:
    explicit IronSourceLink(engine::sdk::IAdNetwork& network) : AdNetworkLink(network) {}

    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

protected:
    void Route(const engine::sdk::AdEvent& event) override;

private:
    // The one banner, made when first needed.
    int32_t Banner();
    int32_t banner_ = 0;
};

// The links of the three networks installed in this run (engine::sdk::AdNetworks),
// for the ads module to make its units over. It outlives none of its units' owners:
// keep it beside the groups, declared after them, so that it goes first.
struct AdNetworkLinkSet {
    AdNetworkLinkSet()
        : max(engine::sdk::AdNetworks::Max()),
          admob(engine::sdk::AdNetworks::Admob()),
          ironSource(engine::sdk::AdNetworks::IronSource()) {}

    MaxLink max;
    AdmobLink admob;
    IronSourceLink ironSource;
};

}  // namespace services
