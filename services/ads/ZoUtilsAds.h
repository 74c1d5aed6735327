#pragma once

namespace services {

// The ad module's shared state. For now only the flag the window manager sets:
// the user has touched the UI since the app last lost focus.
class ZoUtilsAds {
public:
    inline static bool isTouch = false;

    static void ResetForTests() { isTouch = false; }
};

}  // namespace services
