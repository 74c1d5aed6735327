#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdNetworks.h"
#include "services/ads/AdUnit.h"

namespace services {

// A banner of one network. Its poll only runs the reload rule; which network's
// banner is on screen is its group's choice (the group's banner order).
class BannerUnit : public AdUnit {
public:
    BannerUnit(std::vector<std::string> ids, bool wanted, const AdClock& clock);

    void BeginLoad(bool onlyLoad) override;
    int32_t Poll() override;
    // Off screen, leaving `wanted` as it is.
    virtual void PlainHide() = 0;
    virtual void OnLoaded();
    virtual void OnLoadFailed() = 0;
    // A big banner's place on the 3 x 3 grid (0 top left, 8 bottom right).
    virtual void SetPosition(int32_t /*position*/) {}
    // "wanted_STATE_shown" ("True_DONE_False").
    std::string Status() const;

    bool shown = false;

protected:
    virtual void Load() = 0;
    // The order number of the banner its group displays now.
    virtual int32_t& GroupOrder() const = 0;
    // Gives up its place in the order after a failure.
    void LeaveOrder();
};

// The bottom banner of Max (order 1).
class MaxBanner : public BannerUnit {
public:
    MaxBanner(int32_t position, bool wanted, std::vector<std::string> ids, IMaxSdk& sdk,
              const AdClock& clock = AdClock::Engine());
    int32_t BannerOrder() const override { return 1; }
    void Show() override;
    void Hide() override;
    void PlainHide() override;
    // The network retries by itself: the unit stays loading.
    void OnLoadFailed() override { LeaveOrder(); }

protected:
    void Load() override;
    int32_t& GroupOrder() const override;
    int32_t position_;
    IMaxSdk& sdk_;
};

// The medium rectangle of Max (order 1 of the big banners).
class MaxBigBanner : public BannerUnit {
public:
    MaxBigBanner(int32_t position, bool wanted, std::vector<std::string> ids, IMaxSdk& sdk,
                 const AdClock& clock = AdClock::Engine());
    int32_t BannerOrder() const override { return 1; }
    void Show() override;
    void Hide() override;
    void PlainHide() override;
    void OnLoadFailed() override { LeaveOrder(); }
    void SetPosition(int32_t position) override;

protected:
    void Load() override;
    int32_t& GroupOrder() const override;
    int32_t position_;
    IMaxSdk& sdk_;
};

// The bottom banner of IronSource (order 3); no unit ids, one empty text.
class IronSourceBanner : public BannerUnit {
public:
    IronSourceBanner(std::vector<std::string> ids, bool wanted, IIronSourceSdk& sdk,
                     const AdClock& clock = AdClock::Engine());
    int32_t BannerOrder() const override { return 3; }
    void Show() override;
    void Hide() override;
    void PlainHide() override;
    void OnLoadFailed() override;

protected:
    void Load() override { sdk_.LoadBanner(); }
    int32_t& GroupOrder() const override;
    IIronSourceSdk& sdk_;
};

// The bottom banners: Max first, Admob second, IronSource last.
class BottomBannerGroup {
public:
    // The order number of the network whose banner is displayed; 0 for none.
    inline static int32_t ShowBannerOrder = 0;  // NOLINT(readability-identifier-naming)

    std::unique_ptr<BannerUnit> max;
    std::unique_ptr<BannerUnit> admob;
    std::unique_ptr<BannerUnit> ironSource;

    void Poll();
    void RequestBanner();
    void HideBanner();
    std::string Status() const;
};

class BigBannerGroup {
public:
    inline static int32_t ShowBannerOrder = 0;  // NOLINT(readability-identifier-naming)

    std::unique_ptr<BannerUnit> max;
    std::unique_ptr<BannerUnit> admob;

    void Poll();
    void RequestBanner();
    void HideBanner();
    void SetPosition(int32_t position);
    std::string Status() const;
};

}  // namespace services
