/*
 * Init builds the game-services object and records this manager in a file-level pointer, through
 * which the static Sdk() reaches the manager's weak reference. Without an active scene Init
 * returns early and leaves both as they were.
 */
#include "services/host/UserSdkManager.h"

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/host/GoogleSDK.h"

namespace services {
namespace {

UserSdkManager* current = nullptr;

const engine::ResetRegistry::Registration kReset{engine::ResetStage::Services, "services::UserSdkManager",
                                                 &UserSdkManager::ResetForTests};

}  // namespace

UserSdkManager::~UserSdkManager() {
    // If another manager has run Init since, destroying this one must leave the newer one
    // reachable.
    if (current == this) {
        current = nullptr;
    }
}

void UserSdkManager::Init() {
    engine::Scene* scene = engine::Scene::Active();
    if (scene == nullptr) {
        engine::Log::Error("UserSdkManager: no scene to put the game services on");
        return;
    }
    engine::GameObject& obj = scene->Create(kObjectName);
    obj.MarkDontDestroyOnLoad();
    GoogleSDK& sdk = obj.AddComponent<GoogleSDK>();
    // Weak, so Sdk() answers nullptr once the component is gone.
    sdk_ = sdk.WeakSelf(static_cast<UserSDK*>(&sdk));
    current = this;
}

UserSDK* UserSdkManager::Sdk() {
    return current != nullptr ? current->sdk_.Get() : nullptr;
}

void UserSdkManager::ResetForTests() {
    current = nullptr;
}

}  // namespace services
