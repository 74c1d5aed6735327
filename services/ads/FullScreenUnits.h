#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/ads/AdNetworks.h"
#include "services/ads/AdUnit.h"

namespace services {

// A full-screen ad (interstitial or rewarded). The network's events arrive through
// the On... methods; each unit maps them as its network behaves.
class FullScreenUnit : public AdUnit {
public:
    using AdUnit::AdUnit;

    void BeginLoad(bool onlyLoad) override;
    // The reload rule, a reported result ending the show under way.
    int32_t Poll() override;
    // A loaded ad that may be shown (an old one is dropped first).
    virtual bool IsLoaded();

    virtual void OnLoaded() {}
    virtual void OnLoadFailed() {}
    virtual void OnDisplayed() {}
    virtual void OnHidden() {}
    virtual void OnDisplayFailed() {}
    virtual void OnReward() {}
    // Once per frame by the group: the result of a finished show (as Poll's first
    // step) without starting a load; the manager takes an owed result this way when
    // a newer request comes before the poll.
    int32_t ClaimResult() { return TakeShowResult(); }
    // The show nobody waits for any more: an ad it left loaded is given up (the
    // network consumed it with the show), and the countdown stops.
    void Abandon();

    // Set when the network said the ad shown last has left the screen or failed to
    // show, cleared by the next show. A rewarded show that ends without its reward
    // lets the manager answer the request with false.
    bool showOver = false;

    // Whole real seconds at which the current ad finished loading; -1 when none.
    int32_t CanLookTime = -1;  // NOLINT(readability-identifier-naming)
    // The show countdown of the interstitials; -1 when idle.
    int32_t OpenTouchTime = -1;  // NOLINT(readability-identifier-naming)
    int32_t retryAttempt = 0;

protected:
    virtual void Load() = 0;
    // Drops a loaded ad older than 3000 s.
    void CleanAds();
    // A failed id: the next one at once, NONE when none is left.
    void NextIdOrNone();
    // After the reload rule: the countdown that ends a show the network never reports.
    int32_t RunCountdown(int32_t result);
    void StartCountdown();
    // A show whose result is not reported yet. The show's events count only then, so a
    // duplicated or late event of a show already reported pays nothing twice.
    bool showing_ = false;
    // TakeResult for a full-screen unit: a reported result ends the show.
    int32_t TakeShowResult();
    // The show under way earned its result.
    void Earn();
    // The Max units' failure delay: 2, 4, ... 64 s.
    void MaxFailure();
    // A load that finished while an earned result waits for its poll keeps the
    // result; the loaded ad becomes ready once the poll took it.
    void LoadedKeepingResult(int32_t stamp);
    void RestoreHeldLoad();
    bool heldLoad_ = false;
};

// Interstitials: expiry after the reload rule, the show countdown.
class MaxInterstitial : public FullScreenUnit {
public:
    MaxInterstitial(std::vector<std::string> ids, IMaxSdk& sdk, const AdClock& clock = AdClock::Engine());
    int32_t Poll() override;
    void Show() override;
    void OnLoaded() override;
    void OnLoadFailed() override;
    void OnDisplayed() override { Finish(); }
    void OnHidden() override { Finish(); }
    void OnDisplayFailed() override { Finish(); }

private:
    void Load() override;
    void Finish();
    IMaxSdk& sdk_;
};

class MaxRewarded : public FullScreenUnit {
public:
    MaxRewarded(std::vector<std::string> ids, IMaxSdk& sdk, const AdClock& clock = AdClock::Engine());
    float ReloadInterval() const override { return 20.0f; }
    int32_t Poll() override;
    void Show() override;
    void OnLoaded() override;
    void OnLoadFailed() override { MaxFailure(); }
    void OnDisplayed() override { Drop(); }
    void OnHidden() override;
    void OnDisplayFailed() override;
    void OnReward() override { Earn(); }

private:
    void Load() override;
    void Drop();
    IMaxSdk& sdk_;
};

class IronSourceInterstitial : public FullScreenUnit {
public:
    IronSourceInterstitial(std::vector<std::string> ids, IIronSourceSdk& sdk,
                           const AdClock& clock = AdClock::Engine());
    int32_t Poll() override;
    // The network's own word; the unit's state is not consulted.
    bool IsLoaded() override { return sdk_.IsInterstitialReady(); }
    void Show() override;
    // Ready; this network gives no load stamp.
    void OnLoaded() override { LoadedKeepingResult(-1); }
    void OnLoadFailed() override { NextIdOrNone(); }
    void OnDisplayed() override { Finish(); }
    void OnHidden() override { Finish(); }
    void OnDisplayFailed() override { Finish(); }

private:
    void Load() override { sdk_.LoadInterstitial(); }
    void Finish();
    IIronSourceSdk& sdk_;
};

// The network loads its rewarded videos by itself; the unit only listens.
class IronSourceRewarded : public FullScreenUnit {
public:
    IronSourceRewarded(std::vector<std::string> ids, IIronSourceSdk& sdk,
                       const AdClock& clock = AdClock::Engine());
    float ReloadInterval() const override { return 20.0f; }
    void Show() override;
    void OnLoaded() override;
    void OnLoadFailed() override { NextIdOrNone(); }
    void OnDisplayed() override { Drop(); }
    // Closed: the state stays as it is (the reward may come after it).
    void OnHidden() override { showOver = true; }
    void OnDisplayFailed() override;
    void OnReward() override { Earn(); }

private:
    void Load() override {}
    void Drop();
    IIronSourceSdk& sdk_;
};

}  // namespace services
