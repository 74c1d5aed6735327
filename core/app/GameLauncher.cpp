#include "core/app/GameLauncher.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace core {

GameLauncher::~GameLauncher() = default;

void GameLauncher::Init(engine::GameObject& root, LaunchPlan plan) {
    // A component added here may add more to root: walk by index.
    for (size_t i = 0; i < plan.rootComponents.size(); ++i) {
        if (plan.rootComponents[i]) {
            plan.rootComponents[i](root);
        }
    }
    for (size_t i = 0; i < plan.registrations.size(); ++i) {
        if (plan.registrations[i]) {
            plan.registrations[i]();
        }
    }
    registry_ =
        MsgHandler::Create<ManagerRegistry>(std::move(plan.baseManagers), std::move(plan.gameManagers));
}

}  // namespace core
