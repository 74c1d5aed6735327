#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/ads/AdmobSdk.h"
#include "services/ads/BannerUnits.h"

namespace services {

// A banner view of the direct network (order 2 in its group). Each load makes a
// new view; the events of an older view are ignored.
class AdmobBannerUnit : public BannerUnit {
public:
    AdmobBannerUnit(AdmobPosition position, AdmobSize size, bool wanted, std::vector<std::string> ids,
                    IAdmobSdk& sdk, const AdClock& clock);

    int32_t BannerOrder() const override { return 2; }
    void Show() override;
    void Hide() override;
    void PlainHide() override;
    void OnLoadFailed() override;
    // An event of a view: loaded and load failed count for the current view only;
    // full-screen opened and closed do nothing.
    void OnViewLoaded(int32_t view);
    void OnViewLoadFailed(int32_t view);

    int32_t View() const { return view_; }
    AdmobPosition Position() const { return position_; }

protected:
    void Load() override;

    AdmobPosition position_;
    AdmobSize size_;
    IAdmobSdk& sdk_;
    int32_t view_ = 0;
};

// The bottom banner: an anchored adaptive view at the bottom.
class AdmobBanner : public AdmobBannerUnit {
public:
    AdmobBanner(AdmobPosition position, AdmobSize size, bool wanted, std::vector<std::string> ids,
                IAdmobSdk& sdk, const AdClock& clock = AdClock::Engine());

protected:
    int32_t& GroupOrder() const override;
};

// The big banner: a medium rectangle; its place on the 3 x 3 grid becomes top,
// centre or bottom at its next Show.
class AdmobBigBanner : public AdmobBannerUnit {
public:
    AdmobBigBanner(AdmobPosition position, AdmobSize size, bool wanted, std::vector<std::string> ids,
                   IAdmobSdk& sdk, const AdClock& clock = AdClock::Engine());
    void SetPosition(int32_t position) override;

protected:
    int32_t& GroupOrder() const override;
};

}  // namespace services
