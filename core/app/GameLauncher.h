#pragma once

#include <memory>

#include "core/app/ManagerRegistry.h"

namespace engine {
class GameObject;
}

namespace core {

// Adds the framework's components to the root object and builds the manager registry.
class GameLauncher {
public:
    ~GameLauncher();
    // Adds TimeMgr, PlayerPrefsMgr, the scheduler of timed routines, SDKUtils,
    // AnalyseUtils and LogCollect to root, in that order (each is created as it is
    // added), then constructs the ManagerRegistry.
    void Init(engine::GameObject& root);
    ManagerRegistry* Registry() const { return registry_.get(); }

private:
    std::unique_ptr<ManagerRegistry> registry_;
};

}  // namespace core
