/*
 * Puts the AndroidUtils component on the scene's "main" object and publishes it through one
 * file-level pointer, which Awake sets and inst() hands out. Awake runs Init, then Fit, then arms
 * the fallback timer; Start, which comes later, uses the pointer Awake left.
 */
#include "services/host/SDKUtils.h"

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "services/host/AndroidUtils.h"

namespace services {
namespace {

ISDKUtils* bridge = nullptr;

}  // namespace

ISDKUtils* SDKUtils::inst() {
    return bridge;
}

void SDKUtils::ResetForTests() {
    bridge = nullptr;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Services, "services::SDKUtils",
                                                 &SDKUtils::ResetForTests};
}  // namespace

SDKUtils::~SDKUtils() {
    bridge = nullptr;
}

void SDKUtils::Awake() {
    engine::GameObject* main = nullptr;
    if (engine::Scene* scene = engine::Scene::Active()) {
        main = scene->FindIncludingInactive("main");
    }
    if (main == nullptr) {
        // With no active scene, or no object of that name in it, the bridge goes on this
        // component's own object.
        main = &GetGameObject();
    }
    ISDKUtils& b = main->AddComponent<AndroidUtils>();
    bridge = &b;
    b.Init();
    b.Fit();
    engine::Scheduler* scheduler = engine::Scheduler::Instance();
    if (scheduler == nullptr) {
        engine::Log::Error("SDKUtils: no scheduler for the fit-height fallback; starting with 0 now");
        b.InitScreen(0);
        return;
    }
    // Held weakly because the bridge can sit on another object: if it is gone when the timer
    // fires, the callback does nothing.
    auto target = b.WeakSelf(&b);
    fallback_ = scheduler->Delay(
        0.1f,
        [target] {
            if (ISDKUtils* t = target.Get()) {
                t->InitScreen(0);
            }
        },
        engine::TimeBase::Unscaled);
}

void SDKUtils::Start() {
    if (bridge != nullptr) {
        bridge->GetOSVersion();
    }
}

}  // namespace services
