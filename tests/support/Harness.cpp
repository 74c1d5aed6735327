/*
 * Builds an app on a manual clock, a memory store and a scripted host, and lets a test drive it by
 * hand. Input is only queued; time moves and frames run in Step. The store, the host and the bus
 * are reached through statics, so the parts are set up and taken down in a fixed order.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include "app/GameWiring.h"
#include "core/app/MainScript.h"
#include "core/app/UiScale.h"
#include "core/bus/MsgBus.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/sdk/Host.h"
#include "services/ads/AdsManager.h"
#include "services/fx/AutoBrightness.h"
#include "services/host/AndroidUtils.h"

namespace test {

Harness::Harness(HarnessOptions options) : options_(options), clock_(options.localWallStart) {
    engine::ResetRegistry::ResetAllForTests();
    engine::Screen::SetSize(options_.screenWidth, options_.screenHeight);
    store_ = std::make_unique<engine::MemoryPrefStore>();
    core::PlayerPrefsMgr::SetStore(store_.get());
    auto host = std::make_unique<engine::sdk::ScriptedHost>();
    host_ = host.get();
    if (options_.hostFitHeight) {
        // Set before the app exists, so a request made during the boot already finds its answer.
        // The height is the third field: 80 gives "0|0|80".
        host->SetCallback(services::AndroidUtils::kNotchClass, "GetHeight",
                          {"main", "GetFitHeight", "0|0|" + std::to_string(*options_.hostFitHeight)});
    }
    engine::sdk::Host::Install(std::move(host));
    app_ = std::make_unique<engine::App>(&clock_);
    if (options_.withUi) {
        core::UiScale::WireToolkit(*app_);
    }
    if (options_.boot) {
        Boot();
    }
}

Harness::~Harness() {
    // The app (and with it the bus) goes before the spy that is on the bus.
    app_.reset();
    spy_.reset();
    // The static pointer is cleared before the store it points to is freed.
    core::PlayerPrefsMgr::SetStore(nullptr);
    store_.reset();
    engine::ResetRegistry::ResetAllForTests();
}

void Harness::Boot() {
    // A second boot fails the test and changes nothing.
    if (core::MainScript::iinst != nullptr) {
        ADD_FAILURE() << "Harness::Boot twice";
        return;
    }
    app::GameWiring::Boot(Root());
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(options_.frameSeconds);
        app_->Step();
    }
}

void Harness::RunFor(double seconds) {
    // Runs whole frames, so it can overshoot: 0.25 s at 0.1 s a frame takes three. The 1e-9 keeps
    // rounding in the summed frame times from adding a frame when the time divides evenly.
    double end = clock_.Now() + seconds - 1e-9;
    while (clock_.Now() < end) {
        Step();
    }
}

void Harness::Press(glm::vec2 at) {
    engine::Input::Push({engine::PointerEvent::Type::Down, at});
}
void Harness::Move(glm::vec2 at) {
    engine::Input::Push({engine::PointerEvent::Type::Move, at});
}
void Harness::Release(glm::vec2 at) {
    engine::Input::Push({engine::PointerEvent::Type::Up, at});
}

void Harness::Tap(glm::vec2 at) {
    // Both events are queued before the next frame.
    Press(at);
    Release(at);
}

void Harness::PressBack() {
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    engine::Input::PushKey(engine::KeyCode::Escape, false);
}

void Harness::HostCall(std::string method, engine::MessageArg arg) {
    app_->PostHostCall("main", std::move(method), std::move(arg));
}

core::ManagerRegistry* Harness::Registry() const {
    // Gives null before the boot, so callers have to check.
    core::MainScript* main = core::MainScript::iinst;
    return main != nullptr && main->Launcher() != nullptr ? main->Launcher()->Registry() : nullptr;
}

void Harness::StepAdsManagerAside() {
    // Takes the manager off the bus but leaves it in the registry; before the boot this does
    // nothing.
    if (core::ManagerRegistry* registry = Registry()) {
        core::MsgBus::RemoveFromEveryBus(registry->Find<services::AdsManager>());
    }
}

BusSpy& Harness::Spy() {
    // Built on first use and joins the bus at that moment, behind the handlers already there.
    // Later calls return the same spy with its records.
    if (!spy_) {
        spy_ = core::MsgHandler::Create<BusSpy>();
    }
    return *spy_;
}

}  // namespace test
