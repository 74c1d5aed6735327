/*
 * Routes the direct network's full-screen events, each named by an ad handle, to the unit's own
 * handlers. A load's handle waits in loading_, moves to ad_ when that load completes, and is
 * copied to shown_ when the ad is shown. Events with other handles are dropped. The three kinds
 * differ in what ends a show: the interstitial finishes on opening, closing or failure, while the
 * other two wait to be paid.
 */
#include "services/ads/AdmobFullScreenUnits.h"

#include <utility>

namespace services {

AdmobFullScreenUnit::AdmobFullScreenUnit(std::vector<std::string> unitIds, IAdmobSdk& sdk,
                                         const AdClock& clock)
    : FullScreenUnit(std::move(unitIds), clock), sdk_(sdk) {}

// Overwrites the handle of an earlier load, whose late answer then no longer matches.
void AdmobFullScreenUnit::LoadAd(AdmobFormat format) {
    loading_ = sdk_.LoadAd(format, CurrentId());
}

void AdmobFullScreenUnit::OnAdLoaded(int32_t ad) {
    if (ad == 0 || ad != loading_) {
        return;  // the answer of a load given up
    }
    // Cleared first, so a second answer with the same handle is ignored.
    loading_ = 0;
    ad_ = ad;
    OnLoaded();
}

void AdmobFullScreenUnit::OnAdLoadFailed(int32_t ad) {
    if (ad == 0 || ad != loading_) {
        return;
    }
    // Must come before OnLoadFailed: a load started in there records its own handle, which
    // clearing afterwards would erase.
    loading_ = 0;
    OnLoadFailed();
}

void AdmobFullScreenUnit::OnAdOpened(int32_t ad) {
    if (IsKept(ad)) {
        OnDisplayed();
    }
}

void AdmobFullScreenUnit::OnAdClosed(int32_t ad) {
    if (IsKept(ad)) {
        OnHidden();
    }
}

void AdmobFullScreenUnit::OnAdFailedToShow(int32_t ad) {
    if (IsKept(ad)) {
        OnDisplayFailed();
    }
}

void AdmobFullScreenUnit::OnAdImpression(int32_t ad) {
    if (IsKept(ad)) {
        OnImpression();
    }
}

void AdmobFullScreenUnit::OnAdClicked(int32_t ad) {
    if (IsKept(ad)) {
        OnClicked();
    }
}

void AdmobFullScreenUnit::OnAdReward(int32_t ad) {
    if (IsKept(ad)) {
        OnReward();
    }
}

// --- AdmobInterstitial ---

AdmobInterstitial::AdmobInterstitial(std::vector<std::string> unitIds, IAdmobSdk& sdk, const AdClock& clock)
    : AdmobFullScreenUnit(std::move(unitIds), sdk, clock) {}

// The old object is destroyed while its handle is still known, and ad_ stays 0 until the new load
// completes.
void AdmobInterstitial::Load() {
    if (ad_ != 0) {
        sdk_.DestroyAd(ad_);
        ad_ = 0;
    }
    LoadAd(AdmobFormat::Interstitial);
}

// The show's result is taken before the reload and the clean-up run, and the countdown then
// decides what the caller gets.
int32_t AdmobInterstitial::Poll() {
    int32_t result = TakeShowResult();
    RunReload();
    CleanAds();
    return RunCountdown(result);
}

void AdmobInterstitial::Show() {
    StartCountdown();
    // Set before ShowAd, so an event raised during the call already passes IsKept.
    shown_ = ad_;
    sdk_.ShowAd(ad_);
}

void AdmobInterstitial::OnLoaded() {
    state = AdState::DONE;
    CanLookTime = RealStamp();
}

// Opened, closed and failed to show all end here, so a failed show also leaves the state SHOW.
// Events outside a show change nothing.
void AdmobInterstitial::Finish() {
    if (!showing_) {
        return;
    }
    state = AdState::SHOW;
    OpenTouchTime = -1;
    CanLookTime = -1;
}

// --- AdmobRewarded ---

AdmobRewarded::AdmobRewarded(std::vector<std::string> unitIds, IAdmobSdk& sdk, const AdClock& clock)
    : AdmobFullScreenUnit(std::move(unitIds), sdk, clock) {}

int32_t AdmobRewarded::Poll() {
    CleanAds();
    return FullScreenUnit::Poll();
}

void AdmobRewarded::Show() {
    showing_ = true;
    shown_ = ad_;
    sdk_.ShowAd(ad_);
}

void AdmobRewarded::OnLoaded() {
    state = AdState::DONE;
    CanLookTime = RealStamp();
}

// A reward already earned stays earned until a poll reports it.
void AdmobRewarded::Drop() {
    if (!showing_) {
        return;
    }
    // NONE marks the unit empty as soon as its ad opens, so the next ad can load while this one
    // plays.
    if (state != AdState::SHOW) {
        state = AdState::NONE;
    }
    CanLookTime = -1;
}

// --- AdmobRewardedInterstitial ---

AdmobRewardedInterstitial::AdmobRewardedInterstitial(std::vector<std::string> unitIds, IAdmobSdk& sdk,
                                                     const AdClock& clock)
    : AdmobFullScreenUnit(std::move(unitIds), sdk, clock) {}

void AdmobRewardedInterstitial::Load() {
    if (!CurrentId().empty()) {
        LoadAd(AdmobFormat::RewardedInterstitial);
    }
}

int32_t AdmobRewardedInterstitial::Poll() {
    CleanAds();
    return FullScreenUnit::Poll();
}

void AdmobRewardedInterstitial::Show() {
    // Returns before showing_ is set, so the unit does not count as showing with no ad on screen.
    if (ad_ == 0) {
        return;
    }
    showing_ = true;
    shown_ = ad_;
    sdk_.ShowAd(ad_);
}

void AdmobRewardedInterstitial::OnLoaded() {
    state = AdState::DONE;
    CanLookTime = RealStamp();
}

// Opening set the state to NONE, so a close without reward gives CLOSE, polled as 0. A reward that
// came first left SHOW, which stays and is polled as 1.
void AdmobRewardedInterstitial::OnHidden() {
    if (showing_ && state != AdState::SHOW) {
        state = AdState::CLOSE;
    }
}

void AdmobRewardedInterstitial::Drop() {
    if (!showing_) {
        return;
    }
    if (state != AdState::SHOW) {
        state = AdState::NONE;
    }
    CanLookTime = -1;
}

}  // namespace services
