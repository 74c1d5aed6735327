#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/ads/AdmobSdk.h"
#include "services/ads/FullScreenUnits.h"

namespace services {

// A full-screen ad of the direct network. Each load makes an ad object; the unit
// keeps the one that loaded and listens to its events only (an older object's
// late events are ignored).
class AdmobFullScreenUnit : public FullScreenUnit {
public:
    AdmobFullScreenUnit(std::vector<std::string> ids, IAdmobSdk& sdk, const AdClock& clock);

    // The load's completion: the ad object, or an error.
    void OnAdLoaded(int32_t ad);
    void OnAdLoadFailed(int32_t ad);
    // The kept object's events.
    void OnAdOpened(int32_t ad);
    void OnAdClosed(int32_t ad);
    void OnAdFailedToShow(int32_t ad);
    void OnAdImpression(int32_t ad);
    void OnAdClicked(int32_t ad);
    void OnAdReward(int32_t ad);

    virtual void OnImpression() {}
    virtual void OnClicked() {}

    // The ad object kept (0 for none) and the one being loaded.
    int32_t Ad() const { return ad_; }
    int32_t Loading() const { return loading_; }

protected:
    // Starts a load of the current id; the completion names the handle answered.
    void LoadAd(AdmobFormat format);
    // The kept object's events count, and so do those of the object on screen: a reload may
    // land while it plays and take the kept place.
    bool IsKept(int32_t ad) const { return ad != 0 && (ad == ad_ || ad == shown_); }

    IAdmobSdk& sdk_;
    int32_t ad_ = 0;
    int32_t loading_ = 0;
    // The object of the last show.
    int32_t shown_ = 0;
};

class AdmobInterstitial : public AdmobFullScreenUnit {
public:
    AdmobInterstitial(std::vector<std::string> ids, IAdmobSdk& sdk, const AdClock& clock = AdClock::Engine());
    int32_t Poll() override;
    void Show() override;
    void OnLoaded() override;
    void OnLoadFailed() override { NextIdOrNone(); }
    void OnDisplayed() override { Finish(); }
    void OnHidden() override { Finish(); }
    void OnDisplayFailed() override { Finish(); }

private:
    void Load() override;
    void Finish();
};

// Pays on the recorded impression as on the reward callback.
class AdmobRewarded : public AdmobFullScreenUnit {
public:
    AdmobRewarded(std::vector<std::string> ids, IAdmobSdk& sdk, const AdClock& clock = AdClock::Engine());
    float ReloadInterval() const override { return 20.0f; }
    int32_t Poll() override;
    void Show() override;
    void OnLoaded() override;
    void OnLoadFailed() override { NextIdOrNone(); }
    void OnDisplayed() override { Drop(); }
    // Closed: the state stays as it is (the reward may come after it).
    void OnHidden() override { showOver = true; }
    void OnDisplayFailed() override {
        Drop();
        showOver = true;
    }
    void OnImpression() override { Earn(); }
    void OnReward() override { Earn(); }

private:
    void Load() override { LoadAd(AdmobFormat::Rewarded); }
    void Drop();
};

// Pays on the reward callback only; closing without it is a result of its own.
class AdmobRewardedInterstitial : public AdmobFullScreenUnit {
public:
    AdmobRewardedInterstitial(std::vector<std::string> ids, IAdmobSdk& sdk,
                              const AdClock& clock = AdClock::Engine());
    float ReloadInterval() const override { return 20.0f; }
    int32_t Poll() override;
    void Show() override;
    void OnLoaded() override;
    void OnLoadFailed() override { NextIdOrNone(); }
    void OnDisplayed() override { Drop(); }
    void OnHidden() override;
    void OnDisplayFailed() override { Drop(); }
    void OnReward() override { Earn(); }

private:
    void Load() override;
    void Drop();
};

}  // namespace services
