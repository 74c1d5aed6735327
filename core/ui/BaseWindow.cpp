#include "core/ui/BaseWindow.h"

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/Random.h"
#include "core/ui/MText.h"
#include "core/ui/UiUtil.h"
#include "core/ui/WindowManager.h"
#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTween.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"

namespace core {

using engine::ui::GButton;
using engine::ui::GComponent;
using engine::ui::GObject;

BaseWindow::BaseWindow() = default;

BaseWindow::~BaseWindow() {
    // A window object that goes away takes its component (and its pending calls) along.
    if (IsOpen()) {
        if (WindowManager::Instance != nullptr) {
            WindowManager::Instance->RemoveWindow(*this);
        }
        component_->Dispose();
    }
    if (pendingClose_ != 0) {
        engine::ui::Timers::Remove(pendingClose_);
    }
}

bool BaseWindow::IsShown() const {
    return IsOpen() && component_->Visible();
}

bool BaseWindow::IsOpen() const {
    return component_ != nullptr && !component_->IsDisposed();
}

int32_t BaseWindow::Layer() const {
    return AppParam::CoinTopLayer;
}

bool BaseWindow::Tick(float) {
    return false;
}

bool BaseWindow::OnOpen() {
    OnLanguageChanged();
    return true;
}

bool BaseWindow::Build() {
    transitions_ = TransitionSet{};
    ForgetParts();
    component_.reset();
    std::string package = PackageName();
    std::string name = ComponentName();
    if (engine::ui::UIPackage::AddPackage("UI/" + package) == nullptr) {
        engine::Log::Error("窗口无法打开, UI包缺失: " + package + "/" + name);
        return false;
    }
    component_ = std::dynamic_pointer_cast<GComponent>(engine::ui::UIPackage::CreateObject(package, name));
    if (component_ == nullptr) {
        engine::Log::Error("窗口无法打开, 组件缺失: " + package + "/" + name);
        return false;
    }
    if (WindowManager::Instance != nullptr) {
        WindowManager::Instance->AddWindow(*this);
    } else {
        engine::Log::Warning("窗口管理器不存在: " + name);
        engine::ui::GRoot::Inst().AddChild(component_);
    }
    // Full-screen, centred on the UI's centre point.
    component_->MakeFullScreen();
    component_->SetBatching(Batching());
    component_->SetPivot(0.5f, 0.5f, true);
    component_->SetPosition(AppParam::offxy);
    UiUtil::SetLayerRecursive(*component_, Layer());

    BindCoinButton();
    bottomPanel_ = component_->GetChildAs<GComponent>("_BtmPanel");
    title_ = bottomPanel_ != nullptr ? bottomPanel_->GetChild("title") : nullptr;
    BindBottomPanel();
    SetupInTransitions();
    SetupOutTransitions();
    bgIcon_ = component_->GetChild("_BgIcon");
    if (bgIcon_ != nullptr) {
        OnBgIcon();
    }
    OnOpen();
    return IsOpen();
}

void BaseWindow::Open() {
    if (!IsOpen()) {
        if (!Build()) {
            return;
        }
    } else {
        CancelClose();
    }
    // Entry: one of the entry slots at random; a missing transition in the drawn
    // slot (or none at all) plays nothing.
    int n = transitions_.InCount();
    transitions_.chosen = n > 0 ? Random::Below(n) : 0;
    if (engine::ui::Transition* in = transitions_.in[static_cast<size_t>(transitions_.chosen)]) {
        in->Play();
    }
    if (!IsOpen()) {
        return;
    }
    component_->SetVisible(true);
    if (BringToFront() && component_->Parent() != nullptr) {
        component_->Parent()->BringToFront(*component_);
    }
    OnShown();
}

void BaseWindow::CancelClose() {
    if (pendingClose_ != 0) {
        engine::ui::Timers::Remove(pendingClose_);
        pendingClose_ = 0;
        // The close click blocked the window's controls for its delay; they take taps again.
        if (!closing_) {
            Unocclude();
            return;
        }
    }
    if (!closing_) {
        return;
    }
    closing_ = false;
    if (engine::ui::Transition* out = transitions_.out[static_cast<size_t>(transitions_.chosen)]) {
        out->Stop(false, false);
    }
    Unocclude();
}

void BaseWindow::SetupInTransitions() {
    transitions_.in = {component_->GetTransition("up_in"), component_->GetTransition("left_in")};
}

void BaseWindow::SetupOutTransitions() {
    transitions_.out = {component_->GetTransition("down_out"), component_->GetTransition("right_out")};
}

void BaseWindow::BindCoinButton() {
    coinButton_ = component_->GetChildAs<GButton>("_CoinBtn");
    if (coinButton_ == nullptr) {
        return;
    }
    coinButton_->OnClick().Add([](engine::ui::EventContext&) { MsgSender::SendNil(MsgId::OpenShop); });
    coinsShown_ = MsgSender::GetCoin();
    coinButton_->SetTitle(std::to_string(coinsShown_));
    auto icon = coinButton_->GetChild("icon");
    coinImage_ = icon;
    if (icon != nullptr && icon->Parent() != nullptr) {
        coinIconPos_ = icon->Parent()->LocalToGlobal(icon->Position());
    }
}

void BaseWindow::BindBottomPanel() {
    if (bottomPanel_ == nullptr) {
        return;
    }
    closeButton_ = bottomPanel_->GetChild("_CloseBtn");
    if (closeButton_ != nullptr) {
        closeButton_->OnClick().Add([this](engine::ui::EventContext& e) { OnCloseClick(e); });
    }
    if (BlankCloses()) {
        if (auto blank = bottomPanel_->GetChild("_Blank")) {
            blank->OnClick().Add([this](engine::ui::EventContext&) { OnBlankClick(); });
        }
    }
}

void BaseWindow::OnBlankClick() {
    EnsureOccluder();
    Close();
}

void BaseWindow::OnCloseClick(engine::ui::EventContext&) {
    if (pendingClose_ != 0 || !IsOpen()) {
        return;
    }
    // Input stays blocked from the click on, also when the window had let its occluder through.
    Occlude();
    pendingClose_ = engine::ui::Timers::CallLater(
        0.2f,
        [this] {
            pendingClose_ = 0;
            Close();
        },
        component_);
}

void BaseWindow::EnsureOccluder() {
    if (!IsOpen()) {
        return;
    }
    if (occluder_ != nullptr && !occluder_->IsDisposed() && occluder_->Parent() == component_.get()) {
        return;
    }
    // The shared package normally comes at start-up; a window closing before that
    // (the splash) still finds it.
    engine::ui::UIPackage::AddPackage("UI/UtilsPkg");
    occluder_ =
        std::dynamic_pointer_cast<GComponent>(engine::ui::UIPackage::CreateObject("UtilsPkg", "_Occlude"));
    if (occluder_ == nullptr) {
        return;
    }
    occluder_->SetSize(10000.0f, 10000.0f);
    occluder_->SetTouchable(true);
    UiUtil::SetLayerRecursive(*occluder_, Layer());
    component_->AddChild(occluder_);
}

void BaseWindow::Occlude() {
    EnsureOccluder();
    if (occluder_ != nullptr && IsOpen()) {
        occluder_->SetTouchable(true);
        component_->BringToFront(*occluder_);
    }
}

void BaseWindow::Unocclude() {
    EnsureOccluder();
    if (occluder_ != nullptr) {
        occluder_->SetTouchable(false);
    }
}

bool BaseWindow::IsInteractive() {
    EnsureOccluder();
    if (!IsOpen()) {
        return false;
    }
    return occluder_ == nullptr || !occluder_->Touchable();
}

void BaseWindow::Close() {
    if (!IsOpen() || closing_) {
        return;
    }
    closing_ = true;
    Occlude();
    engine::ui::Transition* out = transitions_.out[static_cast<size_t>(transitions_.chosen)];
    if (out == nullptr) {
        Destroy();
        return;
    }
    std::weak_ptr<GComponent> playing = component_;
    out->Play([this, playing] {
        // Only the component this exit was played on; a reopened window has another.
        auto com = playing.lock();
        if (com != nullptr && com == component_ && closing_) {
            Destroy();
        }
    });
}

bool BaseWindow::Destroy() {
    if (!IsOpen()) {
        return false;
    }
    closing_ = false;
    if (pendingClose_ != 0) {
        engine::ui::Timers::Remove(pendingClose_);
        pendingClose_ = 0;
    }
    auto com = component_;
    if (WindowManager::Instance != nullptr) {
        WindowManager::Instance->RemoveWindow(*this);
    }
    com->Dispose();
    component_.reset();
    transitions_ = TransitionSet{};
    ForgetParts();
    OnDestroyed();
    return true;
}

void BaseWindow::ForgetParts() {
    coinButton_.reset();
    coinImage_.reset();
    closeButton_.reset();
    bottomPanel_.reset();
    title_.reset();
    bgIcon_.reset();
    occluder_.reset();
}

void BaseWindow::Hide() {
    if (!IsOpen()) {
        return;
    }
    component_->SetVisible(false);
    OnHide();
}

void BaseWindow::RefreshCoin(int32_t coins) {
    if (coinButton_ == nullptr || coinButton_->IsDisposed()) {
        return;
    }
    coinButton_->SetTitle(std::to_string(coins));
    // Small gains and every loss pulse the coin; a big gain comes with its own flight.
    bool pulse = coins < coinsShown_ || (coins > coinsShown_ && coins - coinsShown_ <= 9);
    if (pulse) {
        if (auto image = coinImage_.lock()) {
            std::weak_ptr<GObject> weak = image;
            image->TweenScale({1.8f, 1.8f}, 0.1f)->SetEase(engine::ui::EaseType::Linear).OnComplete([weak] {
                if (auto img = weak.lock()) {
                    img->TweenScale({1.0f, 1.0f}, 0.1f)->SetEase(engine::ui::EaseType::Linear);
                }
            });
        }
    }
    coinsShown_ = coins;
}

void BaseWindow::SetTitle(std::string_view key) {
    if (title_ != nullptr && !title_->IsDisposed()) {
        SetMText(*title_, key);
    }
}

}  // namespace core
