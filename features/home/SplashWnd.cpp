/*
 * Drives start-up from the splash window: the end of its animation sets ready, and the ticks after
 * that wait for the table status before the game is launched. Launch sends its messages in a fixed
 * order, loads the game scene and schedules the close. launched_ is not reset when the window
 * closes, so a later opening plays the animation and closes without starting the game again.
 */
#include "features/home/SplashWnd.h"

#include <memory>

#include "core/app/AppParam.h"
#include "core/bus/IMsgResult.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Timers.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"
#include "game/board/GameScene.h"
#include "services/host/SDKUtils.h"

namespace features {
namespace {

constexpr const char* kLoadingKey = "加载中...";
constexpr const char* kLoadingLabel = "_Stage._LoadingLabel";

}  // namespace

int32_t SplashWnd::Layer() const {
    return core::AppParam::UITopLayer;
}

void SplashWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto label = com->GetChildByPath(kLoadingLabel)) {
        core::SetMText(*label, kLoadingKey);
    }
}

void SplashWnd::OnShown() {
    if (services::ISDKUtils* host = services::SDKUtils::inst()) {
        host->SetAbOpen(true);
    }
    auto com = Component();
    engine::ui::Transition* show = com != nullptr ? com->GetTransition("show") : nullptr;
    if (show == nullptr) {
        // Without its animation the splash still has to start the game.
        engine::Log::Warning("SplashWnd: no \"show\" transition; ready at once");
        ready = true;
        return;
    }
    // The weak reference does not keep the component alive, and the comparison with the current
    // component drops the end of an animation that belongs to an earlier opening.
    std::weak_ptr<engine::ui::GComponent> shown = com;
    show->Play([this, shown] {
        auto played = shown.lock();
        if (played != nullptr && played == Component() && !played->IsDisposed()) {
            ready = true;
        }
    });
}

void SplashWnd::OnTick(float /*deltaMs*/) {
    if (!ready) {
        return;
    }
    // No answer counts as not ready, so the question is asked again on the next tick.
    core::IMsgResult* tables = core::MsgSender::SendNil(core::MsgId::GetTableStatus);
    if (tables == nullptr || !tables->AsBool()) {
        return;
    }
    if (launched_) {
        // Opened again after the game was started: nothing is started twice.
        ready = false;
        Close();
        return;
    }
    Launch();
}

void SplashWnd::Launch() {
    // Set before the messages go out, so that a handler which calls LaunchWithoutWindow finds the
    // start already made.
    launched_ = true;
    core::MsgSender::SendNil(core::MsgId::InitMgrCtrl);
    core::MsgSender::SendNil(core::MsgId::OpenMain);
    if (engine::Scene* scene = engine::Scene::Active()) {
        scene->Load(game::GameScene::kIndex);
    } else {
        engine::Log::Error("SplashWnd: no scene to load the game scene into");
    }
    // From here OnTick returns at its first test; otherwise its launched_ branch would close the
    // window before the delayed callback has sent AutoOpenWnd.
    ready = false;
    if (auto com = Component(); com != nullptr) {
        afterLaunch_ = engine::ui::Timers::CallLater(
            kCloseDelaySeconds,
            [this] {
                core::MsgSender::SendNil(core::MsgId::AutoOpenWnd);
                Close();
            },
            com);
        return;
    }
    // Without a component there is nothing to close, so this callback captures nothing and only
    // asks for the windows.
    afterLaunch_ = engine::ui::Timers::CallLater(kCloseDelaySeconds,
                                                 [] { core::MsgSender::SendNil(core::MsgId::AutoOpenWnd); });
}

void SplashWnd::LaunchWithoutWindow() {
    if (launched_) {
        return;
    }
    engine::Log::Error("SplashWnd: the splash cannot be shown; the game starts without it");
    Launch();
}

void SplashWnd::OnDestroyed() {
    engine::ui::UIPackage::RemovePackage(kPackage);
    services::ISDKUtils* host = services::SDKUtils::inst();
    core::MsgSender::UmengLog("PkgName", host != nullptr ? host->PackageName : std::string());
}

}  // namespace features
