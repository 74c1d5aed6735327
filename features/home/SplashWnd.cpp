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

bool SplashWnd::OnOpen() {
    OnLanguageChanged();
    return true;
}

void SplashWnd::OnLanguageChanged() {
    if (component_ == nullptr) {
        return;
    }
    if (auto label = component_->GetChildByPath(kLoadingLabel)) {
        core::SetMText(*label, kLoadingKey);
    }
}

bool SplashWnd::OnShown() {
    if (services::ISDKUtils* host = services::SDKUtils::inst()) {
        host->SetAbOpen(true);
    }
    engine::ui::Transition* show = component_ != nullptr ? component_->GetTransition("show") : nullptr;
    if (show == nullptr) {
        // Without its animation the splash still has to start the game.
        engine::Log::Warning("SplashWnd: no \"show\" transition; ready at once");
        ready = true;
        return true;
    }
    std::weak_ptr<engine::ui::GComponent> shown = component_;
    show->Play([this, shown] {
        auto com = shown.lock();
        if (com != nullptr && com == component_ && !com->IsDisposed()) {
            ready = true;
        }
    });
    return true;
}

bool SplashWnd::Tick(float /*deltaMs*/) {
    if (!ready) {
        return true;
    }
    core::IMsgResult* tables = core::MsgSender::SendNil(core::MsgId::GetTableStatus);
    if (tables == nullptr || !tables->AsBool()) {
        return true;
    }
    if (launched) {
        // Opened again after the game was started: nothing is started twice.
        ready = false;
        Close();
        return true;
    }
    Launch();
    return true;
}

void SplashWnd::Launch() {
    launched = true;
    core::MsgSender::SendNil(core::MsgId::InitMgrCtrl);
    core::MsgSender::SendNil(core::MsgId::OpenMain);
    if (engine::Scene* scene = engine::Scene::Active()) {
        scene->Load(game::GameScene::kIndex);
    } else {
        engine::Log::Error("SplashWnd: no scene to load the game scene into");
    }
    ready = false;
    if (component_ == nullptr) {
        engine::ui::Timers::CallLater(kCloseDelaySeconds,
                                      [] { core::MsgSender::SendNil(core::MsgId::AutoOpenWnd); });
        return;
    }
    engine::ui::Timers::CallLater(
        kCloseDelaySeconds,
        [this] {
            core::MsgSender::SendNil(core::MsgId::AutoOpenWnd);
            Close();
        },
        component_);
}

void SplashWnd::LaunchWithoutWindow() {
    if (launched) {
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
