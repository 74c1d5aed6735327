#pragma once

#include <cstdint>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace features {

// Counts the launches that reach the home screen and, on every second one, asks for
// a rating while the player has not been to the store yet.
class AutoOpenMgr : public core::MsgHandler, public core::IManager {
public:
    static constexpr const char* kLaunchKey = "AutoFirst";
    // The rating window opened from here asks without further conditions.
    static constexpr int32_t kRateWithoutConditions = 1;

    AutoOpenMgr();
    ~AutoOpenMgr() override;
    void Init() override;

    // What "AutoOpenWnd" does once a launch has started the game.
    void AutoOpen();

    // Past the first launches: from the fourth launch on, or once the first session is over.
    static bool IsPastNewPlayer();

    // The launches before this one (0 in the first); set by AutoOpen.
    inline static int32_t launchCount = 0;
    static void ResetForTests();
};

}  // namespace features
