#pragma once

#include "engine/app/ResetRegistry.h"

namespace services {

// The ad module's shared state. For now only the flag the window manager sets:
// the user has touched the UI since the app last lost focus.
class ZoUtilsAds {
public:
    inline static bool isTouch = false;

    static void ResetForTests() { isTouch = false; }
};

// Registered here, beside the header-only flag: every file that can set it links its reset.
inline const engine::ResetRegistry::Registration kZoUtilsAdsReset{
    engine::ResetStage::Services, "services::ZoUtilsAds", &ZoUtilsAds::ResetForTests};

}  // namespace services
