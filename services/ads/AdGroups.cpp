/*
 * Picks which network's full-screen ad a format uses and asks the units for their results. A group
 * walks its members in a fixed order, skips missing ones and hands the chosen unit to a shared
 * show helper. Interstitials are chosen by IsLoaded, rewarded ads by a load stamp above 0.
 */
#include "services/ads/AdGroups.h"

namespace services {

int32_t FullScreenMembers::Poll() {
    FullScreenUnit* from = nullptr;
    return Poll(from);
}

int32_t FullScreenMembers::Poll(FullScreenUnit*& from) {
    // Cleared first, so the caller never keeps a unit from an earlier call.
    from = nullptr;
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit == nullptr) {
            continue;
        }
        int32_t result = unit->Poll();
        // A result of 0 also ends the search; only -1 means nothing happened.
        if (result != -1) {
            from = unit;
            return result;
        }
    }
    return -1;
}

namespace {

bool ShowIfAny(FullScreenUnit* unit) {
    if (unit == nullptr) {
        return false;
    }
    // Reset before Show, so a value set while Show runs is kept.
    unit->showOver = false;
    unit->Show();
    return true;
}

}  // namespace

FullScreenUnit* InterstitialGroup::ReadyUnit() {
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr && unit->IsLoaded()) {
            return unit;
        }
    }
    return nullptr;
}

bool InterstitialGroup::IsLoaded() {
    return ReadyUnit() != nullptr;
}

bool InterstitialGroup::ShowAd() {
    return ShowIfAny(ReadyUnit());
}

// Takes the first stamp in member order, not the largest: with Max at 50 and Admob at 90 it
// answers 50.
int32_t RewardedGroup::BestLoadedTime() const {
    if (max && max->CanLookTime > 0) {
        return max->CanLookTime;
    }
    if (admob && admob->CanLookTime > 0) {
        return admob->CanLookTime;
    }
    if (ironSource) {
        return ironSource->CanLookTime;
    }
    return -1;
}

FullScreenUnit* RewardedGroup::ReadyUnit() {
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr && unit->CanLookTime > 0) {
            return unit;
        }
    }
    return nullptr;
}

bool RewardedGroup::ShowAd() {
    return ShowIfAny(ReadyUnit());
}

bool RewardedInterstitialGroup::ShowAd() {
    return ShowIfAny(ReadyUnit());
}

}  // namespace services
