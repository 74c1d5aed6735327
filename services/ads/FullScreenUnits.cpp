/*
 * Drives the full-screen ads of two networks as small state machines. A load request goes out, the
 * network's events move the state to DONE, SHOW or NONE, and Poll collects the outcome, with -1
 * meaning nothing to report. showing_ joins both sides: Show sets it, collecting the result clears
 * it, and show events arriving after that leave the state alone. Interstitials also count down in
 * Poll, so a show that gets no event still ends with a result.
 */
#include "services/ads/FullScreenUnits.h"

#include <algorithm>
#include <utility>

namespace services {

namespace {
constexpr double kExpirySeconds = 3000.0;
constexpr int32_t kCountdownStart = 2000;
constexpr int32_t kCountdownStep = 16;
constexpr int32_t kCountdownLast = 1015;
constexpr int32_t kMaxRetryPower = 6;
}  // namespace

void FullScreenUnit::BeginLoad(bool /*onlyLoad*/) {
    // Any state but NONE is left alone, so a loaded ad or a result waiting for its poll is not
    // overwritten. A fresh start goes back to the first id.
    if (state != AdState::NONE) {
        return;
    }
    wanted = true;
    idIndex = 0;
    Load();
}

void FullScreenUnit::CleanAds() {
    // A stamp of -1 means no known load time and never expires here. With a stamp of 100 the ad is
    // dropped once the clock passes 3100.
    if (state == AdState::DONE && CanLookTime != -1 && clock_.RealSeconds() - CanLookTime > kExpirySeconds) {
        state = AdState::NONE;
        CanLookTime = -1;
        OpenTouchTime = -1;
    }
}

void FullScreenUnit::NextIdOrNone() {
    ++idIndex;
    if (static_cast<size_t>(idIndex) < ids.size()) {
        Load();
    } else if (state != AdState::SHOW && state != AdState::CLOSE) {
        // A result that waits for its poll is kept.
        state = AdState::NONE;
    }
}

int32_t FullScreenUnit::Poll() {
    // The order matters: the result is taken first, a held ad can then turn the freed state to
    // DONE, and the reload rule runs last so that it sees that ad.
    int32_t result = TakeShowResult();
    RestoreHeldLoad();
    RunReload();
    return result;
}

int32_t FullScreenUnit::TakeShowResult() {
    int32_t result = TakeResult();
    if (result != -1) {
        showing_ = false;
    }
    return result;
}

void FullScreenUnit::Earn() {
    if (showing_) {
        state = AdState::SHOW;
    }
}

void FullScreenUnit::StartCountdown() {
    showing_ = true;
    OpenTouchTime = kCountdownStart;
    CanLookTime = -1;
}

int32_t FullScreenUnit::RunCountdown(int32_t result) {
    int32_t old = OpenTouchTime;
    if (old < 0) {
        return result;  // idle
    }
    OpenTouchTime = old - kCountdownStep;
    // The value before the subtraction is tested: 2000 - 62 x 16 = 1008 is the first one at or
    // below 1015, so the 63rd call ends the show with 1. A real result in the same poll wins over
    // the countdown.
    if (result == -1 && old > kCountdownStep && old <= kCountdownLast) {
        state = AdState::NONE;
        OpenTouchTime = -1;
        CanLookTime = -1;
        showing_ = false;
        return 1;
    }
    return result;
}

void FullScreenUnit::Abandon() {
    // Only DONE is given up; a SHOW or CLOSE still waiting stays. With showing_ cleared below,
    // late events of this show no longer count.
    if (state == AdState::DONE) {
        state = AdState::NONE;
    }
    CanLookTime = -1;
    OpenTouchTime = -1;
    heldLoad_ = false;
    showing_ = false;
}

void FullScreenUnit::LoadedKeepingResult(int32_t stamp) {
    CanLookTime = stamp;
    if (state == AdState::SHOW || state == AdState::CLOSE) {
        heldLoad_ = true;
    } else {
        state = AdState::DONE;
    }
}

void FullScreenUnit::RestoreHeldLoad() {
    if (heldLoad_ && state == AdState::NONE) {
        state = AdState::DONE;
    }
    heldLoad_ = false;
}

void FullScreenUnit::MaxFailure() {
    // With two ids, the first failure requests the second id at once and sets the timer to 2; the
    // next failure leaves NONE and sets 4. From the sixth failure in a row it stays at 64.
    NextIdOrNone();
    ++retryAttempt;
    reloadTimer = static_cast<float>(1 << std::min(kMaxRetryPower, retryAttempt));
}

// --- MaxInterstitial ---

MaxInterstitial::MaxInterstitial(std::vector<std::string> unitIds, IMaxSdk& sdk, const AdClock& clock)
    : FullScreenUnit(std::move(unitIds), clock), sdk_(sdk) {}

void MaxInterstitial::Load() {
    if (!CurrentId().empty()) {
        sdk_.LoadInterstitial(CurrentId());
    }
}

int32_t MaxInterstitial::Poll() {
    int32_t result = TakeShowResult();
    RestoreHeldLoad();
    RunReload();
    // Expiry comes after the reload rule, so an ad dropped here meets that rule only on the next
    // poll.
    CleanAds();
    return RunCountdown(result);
}

bool FullScreenUnit::IsLoaded() {
    CleanAds();
    return state == AdState::DONE;
}

void MaxInterstitial::Show() {
    StartCountdown();
    sdk_.ShowInterstitial(CurrentId());
}

void MaxInterstitial::OnLoaded() {
    retryAttempt = 0;
    LoadedKeepingResult(RealStamp());
}

void MaxInterstitial::OnLoadFailed() {
    MaxFailure();
}

void MaxInterstitial::Finish() {
    if (!showing_) {
        return;
    }
    state = AdState::SHOW;
    OpenTouchTime = -1;
    CanLookTime = -1;
}

// --- MaxRewarded ---

MaxRewarded::MaxRewarded(std::vector<std::string> unitIds, IMaxSdk& sdk, const AdClock& clock)
    : FullScreenUnit(std::move(unitIds), clock), sdk_(sdk) {}

void MaxRewarded::Load() {
    if (!CurrentId().empty()) {
        sdk_.LoadRewardedAd(CurrentId());
    }
}

int32_t MaxRewarded::Poll() {
    CleanAds();
    return FullScreenUnit::Poll();
}

void MaxRewarded::Show() {
    // Set before the SDK call, so that an event raised during the call already counts as part of
    // this show.
    showing_ = true;
    showOver = false;
    sdk_.ShowRewardedAd(CurrentId());
}

void MaxRewarded::OnLoaded() {
    LoadedKeepingResult(RealStamp());
}

// A reward already earned stays earned: the network may send the hidden event
// before the next poll has reported the reward.
void MaxRewarded::Drop() {
    // showing_ stays true after a drop; otherwise a reward that follows the displayed or hidden
    // event would be refused by Earn.
    if (!showing_) {
        return;
    }
    if (state != AdState::SHOW) {
        state = AdState::NONE;
    }
    CanLookTime = -1;
}

void MaxRewarded::OnHidden() {
    Drop();
    showOver = true;
}

void MaxRewarded::OnDisplayFailed() {
    Drop();
    showOver = true;
}

// --- IronSourceInterstitial ---

IronSourceInterstitial::IronSourceInterstitial(std::vector<std::string> unitIds, IIronSourceSdk& sdk,
                                               const AdClock& clock)
    : FullScreenUnit(std::move(unitIds), clock), sdk_(sdk) {}

// No expiry step: this unit's loads carry the stamp -1, which CleanAds would skip anyway.
int32_t IronSourceInterstitial::Poll() {
    int32_t result = TakeShowResult();
    RestoreHeldLoad();
    RunReload();
    return RunCountdown(result);
}

void IronSourceInterstitial::Show() {
    StartCountdown();
    sdk_.ShowInterstitial();
}

void IronSourceInterstitial::Finish() {
    if (!showing_) {
        return;
    }
    state = AdState::SHOW;
    OpenTouchTime = -1;
}

// --- IronSourceRewarded ---

IronSourceRewarded::IronSourceRewarded(std::vector<std::string> unitIds, IIronSourceSdk& sdk,
                                       const AdClock& clock)
    : FullScreenUnit(std::move(unitIds), clock), sdk_(sdk) {}

void IronSourceRewarded::OnLoaded() {
    LoadedKeepingResult(static_cast<int32_t>(clock_.GameSeconds()));
}

void IronSourceRewarded::Show() {
    showing_ = true;
    showOver = false;
    sdk_.ShowRewardedVideo();
}

void IronSourceRewarded::OnDisplayFailed() {
    Drop();
    showOver = true;
}

void IronSourceRewarded::Drop() {
    if (!showing_) {
        return;
    }
    // The displayed event uses up the loaded ad, but an earned SHOW must survive until the poll
    // has reported it.
    if (state != AdState::SHOW) {
        state = AdState::NONE;
    }
    CanLookTime = -1;
}

}  // namespace services
