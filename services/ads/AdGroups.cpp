#include "services/ads/AdGroups.h"

namespace services {

int32_t FullScreenMembers::Poll() {
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit == nullptr) {
            continue;
        }
        int32_t result = unit->Poll();
        if (result != -1) {
            return result;
        }
    }
    return -1;
}

FullScreenUnit* InterstitialGroup::FirstLoaded() {
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr && unit->IsLoaded()) {
            return unit;
        }
    }
    return nullptr;
}

bool InterstitialGroup::IsLoaded() {
    return FirstLoaded() != nullptr;
}

bool InterstitialGroup::ShowAd() {
    FullScreenUnit* unit = FirstLoaded();
    if (unit == nullptr) {
        return false;
    }
    unit->Show();
    return true;
}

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

bool RewardedGroup::ShowAd() {
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr && unit->CanLookTime > 0) {
            unit->Show();
            return true;
        }
    }
    return false;
}

bool RewardedInterstitialGroup::ShowAd() {
    if (!IsReady()) {
        return false;
    }
    admob->Show();
    return true;
}

}  // namespace services
