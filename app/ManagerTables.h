#pragma once

#include <vector>

#include "core/app/ManagerEntry.h"

namespace app {

// The game's two manager tables, handed to the registry through the launch plan.
class ManagerTables {
public:
    // MsgBus, TableStatusMgr, AnalyticsManager, WindowManager, SplashMgr.
    static std::vector<core::ManagerEntry> Base();
    // The 21 game managers by place; those not written yet are absent.
    static std::vector<core::ManagerEntry> Game();
};

}  // namespace app
