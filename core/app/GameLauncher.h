#pragma once

#include <memory>

#include "core/app/LaunchPlan.h"
#include "core/app/ManagerRegistry.h"

namespace engine {
class GameObject;
}

namespace core {

// Adds the game's root components to the root object and builds the manager registry.
class GameLauncher {
public:
    ~GameLauncher();
    // Adds the plan's root components to root in order (each is created as it is
    // added), runs its registrations, then constructs the ManagerRegistry from its tables.
    void Init(engine::GameObject& root, LaunchPlan plan);
    ManagerRegistry* Registry() const { return registry_.get(); }

private:
    std::unique_ptr<ManagerRegistry> registry_;
};

}  // namespace core
