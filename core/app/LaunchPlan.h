#pragma once

#include <functional>
#include <vector>

#include "core/app/ManagerEntry.h"

namespace engine {
class GameObject;
}

namespace core {

// What the game hands the framework at start: the framework knows how to start a
// game, the game knows its pieces. The launcher adds the root components in order,
// runs the registrations, then builds the manager registry from the two tables.
struct LaunchPlan {
    using RootComponent = std::function<void(engine::GameObject& root)>;

    // Each adds one component to the root object, in this order. The time manager
    // comes first: the registry registers its tick with it.
    std::vector<RootComponent> rootComponents;
    // What must be known to the engine before any manager runs (the scenes the
    // splash loads).
    std::vector<std::function<void()>> registrations;
    // The registry's tables: the base managers built at once, the game managers on
    // InitMgrCtrl.
    std::vector<ManagerEntry> baseManagers;
    std::vector<ManagerEntry> gameManagers;
};

}  // namespace core
