#pragma once

#include "core/app/IManager.h"
#include "engine/scene/WeakRef.h"
#include "services/host/UserSDK.h"

namespace engine {
class GameObject;
}

namespace services {

// Creates at start-up an object of its own carrying the GoogleSDK component (kept
// through scene loads) and keeps it as the app's UserSDK.
class UserSdkManager : public core::IManager {
public:
    static constexpr const char* kObjectName = "UserSDK";

    ~UserSdkManager() override;
    void Init() override;

    // The app's game services; nullptr before start-up and after the manager went.
    static UserSDK* Sdk();
    static void ResetForTests();

private:
    engine::WeakRef<UserSDK> sdk_;
};

}  // namespace services
