#include "support/Harness.h"

#include <gtest/gtest.h>

#include "app/GameWiring.h"
#include "core/app/AppParam.h"
#include "core/app/GameCoreBase.h"
#include "core/app/MainScript.h"
#include "core/app/UiScale.h"
#include "core/bus/ObjectPool.h"
#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Tables.h"
#include "core/time/TimeMgr.h"
#include "core/ui/WindowManager.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "features/guide/GuidePointer.h"
#include "game/board/CameraCenter.h"
#include "game/board/RotateController.h"
#include "game/state/GameState.h"
#include "services/ads/ZoUtilsAds.h"
#include "services/host/DesktopUtils.h"
#include "services/host/SDKUtils.h"

namespace test {

void Harness::ResetStatics() {
    core::ObjectPool::Instance().ResetForTests();
    core::PlayerPrefsMgr::ResetForTests();
    core::AppParam::ResetForTests();
    core::MainScript::ResetForTests();
    core::TimeMgr::ResetForTests();
    core::GameCoreBase::ResetForTests();
    core::UiScale::ResetForTests();
    services::SDKUtils::ResetForTests();
    services::DesktopUtils::ResetForTests();
    services::ZoUtilsAds::ResetForTests();
    engine::Input::ResetForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests();
    engine::Scene::ResetForTests();
    engine::ui::GRoot::ResetForTests();
    engine::ui::UIPackage::ResetForTests();
    core::Tables::ResetForTests();
    core::WindowManager::ResetForTests();
    core::Localization::ResetForTests();
    core::LanguageSettings::ResetForTests();
    features::GuidePointer::ResetForTests();
    game::GameState::ResetForTests();
    game::CameraCenter::ResetForTests();
    game::RotateController::ResetForTests();
}

Harness::Harness(HarnessOptions options) : options_(options), clock_(options.localWallStart) {
    ResetStatics();
    engine::Screen::SetSize(options_.screenWidth, options_.screenHeight);
    store_ = std::make_unique<engine::MemoryPrefStore>();
    core::PlayerPrefsMgr::SetStore(store_.get());
    services::DesktopUtils::SetFitAnswer(options_.hostFitHeight);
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
    core::PlayerPrefsMgr::SetStore(nullptr);
    store_.reset();
    ResetStatics();
}

void Harness::Boot() {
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
    core::MainScript* main = core::MainScript::iinst;
    return main != nullptr && main->Launcher() != nullptr ? main->Launcher()->Registry() : nullptr;
}

BusSpy& Harness::Spy() {
    if (!spy_) {
        spy_ = core::MsgHandler::Create<BusSpy>();
    }
    return *spy_;
}

}  // namespace test
