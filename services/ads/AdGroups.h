#pragma once

#include <cstdint>
#include <memory>

#include "services/ads/FullScreenUnits.h"

namespace services {

// The units of one full-screen format, one per network, tried in the order Max,
// Admob, IronSource. A network whose SDK is not ready has no unit.
struct FullScreenMembers {
    std::unique_ptr<FullScreenUnit> max;
    std::unique_ptr<FullScreenUnit> admob;
    std::unique_ptr<FullScreenUnit> ironSource;

    // Polls the members in order and answers the first result that is not -1; the
    // members after it wait for the next frame. -1 when none has a result.
    int32_t Poll();
    // The same, saying which member gave the result (nullptr with -1).
    int32_t Poll(FullScreenUnit*& from);
};

class InterstitialGroup : public FullScreenMembers {
public:
    bool IsLoaded();
    // Shows the first loaded member; false when none is.
    bool ShowAd();
    // The member ShowAd would show; nullptr when none is loaded.
    FullScreenUnit* ReadyUnit();
};

class RewardedGroup : public FullScreenMembers {
public:
    // The load stamp of the first member with an ad; the IronSource unit's own
    // stamp (maybe -1) when neither other has one; -1 without members.
    int32_t BestLoadedTime() const;
    // Shows the first member whose stamp is above 0; false when none is.
    bool ShowAd();
    FullScreenUnit* ReadyUnit();
};

// One Admob unit.
class RewardedInterstitialGroup {
public:
    std::unique_ptr<FullScreenUnit> admob;

    int32_t Poll() { return admob ? admob->Poll() : -1; }
    int32_t Poll(FullScreenUnit*& from) {
        from = admob.get();
        return Poll();
    }
    bool IsReady() const { return admob && admob->CanLookTime > 0; }
    // Shows only when ready.
    bool ShowAd();
    FullScreenUnit* ReadyUnit() { return IsReady() ? admob.get() : nullptr; }
};

}  // namespace services
