#include "services/ads/AdGroups.h"

namespace services {

int32_t FullScreenMembers::Poll() {
    FullScreenUnit* from = nullptr;
    return Poll(from);
}

int32_t FullScreenMembers::Poll(FullScreenUnit*& from) {
    from = nullptr;
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit == nullptr) {
            continue;
        }
        int32_t result = unit->Poll();
        if (result != -1) {
            from = unit;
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

FullScreenUnit* InterstitialGroup::ShowAdUnit() {
    FullScreenUnit* unit = FirstLoaded();
    if (unit != nullptr) {
        unit->showOver = false;
        unit->Show();
    }
    return unit;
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

FullScreenUnit* RewardedGroup::ShowAdUnit() {
    for (FullScreenUnit* unit : {max.get(), admob.get(), ironSource.get()}) {
        if (unit != nullptr && unit->CanLookTime > 0) {
            unit->showOver = false;
            unit->Show();
            return unit;
        }
    }
    return nullptr;
}

FullScreenUnit* RewardedInterstitialGroup::ShowAdUnit() {
    if (!IsReady()) {
        return nullptr;
    }
    admob->showOver = false;
    admob->Show();
    return admob.get();
}

}  // namespace services
