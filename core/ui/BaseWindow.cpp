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
#include "engine/ui/Timers.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"

namespace core {

using engine::ui::GButton;
using engine::ui::GComponent;
using engine::ui::GObject;

BaseWindow::BaseWindow() = default;

BaseWindow::~BaseWindow() {
    // A window object that goes away takes its component (and its pending calls) along,
    // and leaves the window list also when its component was disposed from outside.
    if (WindowManager::Instance != nullptr) {
        WindowManager::Instance->RemoveWindow(*this);
    }
    if (IsOpen()) {
        component_->Dispose();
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

bool BaseWindow::Tick(float deltaMs) {
    OnTick(deltaMs);
    return true;
}

bool BaseWindow::Build() {
    // A component disposed from outside (a new UI root) may have gone in the middle
    // of a close: the new one starts with none.
    closing_ = false;
    pendingClose_.Cancel();
    delayedExit_.Cancel();
    beforeExit_.Clear();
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
    auto panel = component_->GetChildAs<GComponent>("_BtmPanel");
    bottomPanel_ = panel;
    if (panel != nullptr) {
        title_ = panel->GetChild("title");
    }
    BindBottomPanel();
    SetupInTransitions();
    SetupOutTransitions();
    bgIcon_ = component_->GetChild("_BgIcon");
    if (!bgIcon_.expired()) {
        OnBgIcon();
    }
    // The hook may set up what the texts show; the texts come after it.
    if (IsOpen()) {
        OnOpen();
    }
    if (IsOpen()) {
        OnLanguageChanged();
    }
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
    if (pendingClose_.Pending()) {
        pendingClose_.Cancel();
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
    delayedExit_.Cancel();
    if (engine::ui::Transition* out = transitions_.out[static_cast<size_t>(transitions_.chosen)]) {
        out->Stop(false, false);
    }
    // Stopped half-way the exit leaves its targets half-faded and half-moved, and the
    // entry sets only what it animates itself: put back what the exit changed.
    beforeExit_.Restore();
    Unocclude();
}

void BaseWindow::SetupInTransitions() {
    transitions_.in = {component_->GetTransition("up_in"), component_->GetTransition("left_in")};
}

void BaseWindow::SetupOutTransitions() {
    transitions_.out = {component_->GetTransition("down_out"), component_->GetTransition("right_out")};
}

void BaseWindow::BindCoinButton() {
    auto coinButton = component_->GetChildAs<GButton>("_CoinBtn");
    coinButton_ = coinButton;
    if (coinButton == nullptr) {
        return;
    }
    coinButton->OnClick().Add([](engine::ui::EventContext&) { MsgSender::SendNil(MsgId::OpenShop); });
    coinsShown_ = MsgSender::GetCoin();
    coinButton->SetTitle(std::to_string(coinsShown_));
    auto icon = coinButton->GetChild("icon");
    coinImage_ = icon;
    if (icon != nullptr && icon->Parent() != nullptr) {
        coinIconPos_ = icon->Parent()->LocalToGlobal(icon->Position());
    }
}

void BaseWindow::BindBottomPanel() {
    auto panel = bottomPanel_.lock();
    if (panel == nullptr) {
        return;
    }
    auto closeButton = panel->GetChild("_CloseBtn");
    closeButton_ = closeButton;
    if (closeButton != nullptr) {
        closeButton->OnClick().Add([this](engine::ui::EventContext&) { OnCloseClick(); });
    }
    if (BlankCloses()) {
        if (auto blank = panel->GetChild("_Blank")) {
            blank->OnClick().Add([this](engine::ui::EventContext&) { OnBlankClick(); });
        }
    }
}

void BaseWindow::OnBlankClick() {
    EnsureOccluder();
    Close();
}

void BaseWindow::OnCloseClick() {
    if (pendingClose_.Pending() || !IsOpen()) {
        return;
    }
    // Input stays blocked from the click on, also when the window had let its occluder through.
    Occlude();
    pendingClose_ = engine::ui::Timers::CallLater(
        0.2f, [this] { Close(); }, component_);
}

std::shared_ptr<GComponent> BaseWindow::EnsureOccluder() {
    if (!IsOpen()) {
        return nullptr;
    }
    if (auto occluder = occluder_.lock();
        occluder != nullptr && !occluder->IsDisposed() && occluder->Parent() == component_.get()) {
        return occluder;
    }
    // The shared package normally comes at start-up; a window closing before that
    // (the splash) still finds it.
    engine::ui::UIPackage::AddPackage("UI/UtilsPkg");
    auto occluder =
        std::dynamic_pointer_cast<GComponent>(engine::ui::UIPackage::CreateObject("UtilsPkg", "_Occlude"));
    occluder_ = occluder;
    if (occluder == nullptr) {
        return nullptr;
    }
    occluder->SetSize(10000.0f, 10000.0f);
    occluder->SetTouchable(true);
    UiUtil::SetLayerRecursive(*occluder, Layer());
    component_->AddChild(occluder);
    return occluder;
}

void BaseWindow::Occlude() {
    if (auto occluder = EnsureOccluder()) {
        occluder->SetTouchable(true);
        component_->BringToFront(*occluder);
    }
}

void BaseWindow::Unocclude() {
    if (auto occluder = EnsureOccluder()) {
        occluder->SetTouchable(false);
    }
}

bool BaseWindow::IsInteractive() {
    auto occluder = EnsureOccluder();
    if (!IsOpen()) {
        return false;
    }
    return occluder == nullptr || !occluder->Touchable();
}

void BaseWindow::Close() {
    if (!IsOpen() || closing_) {
        return;
    }
    closing_ = true;
    pendingClose_.Cancel();
    Occlude();
    OnBeforeClose();
    // The hook may have destroyed the window, opened it again or held the exit back.
    if (!IsOpen() || !closing_ || delayedExit_.Pending()) {
        return;
    }
    PlayExit();
}

void BaseWindow::DelayExit(float seconds) {
    if (!IsOpen() || !closing_) {
        return;
    }
    delayedExit_ = engine::ui::Timers::CallLater(
        seconds, [this] { PlayExit(); }, component_);
}

void BaseWindow::PlayExit() {
    engine::ui::Transition* out = transitions_.out[static_cast<size_t>(transitions_.chosen)];
    if (out == nullptr) {
        Destroy();
        return;
    }
    beforeExit_.Take(*out);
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
    pendingClose_.Cancel();
    delayedExit_.Cancel();
    beforeExit_.Clear();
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
    ShowCoins(coins);
    OnRefreshCoin(coins);
}

void BaseWindow::ShowCoins(int32_t coins) {
    auto coinButton = coinButton_.lock();
    if (coinButton == nullptr || coinButton->IsDisposed()) {
        return;
    }
    coinButton->SetTitle(std::to_string(coins));
    // Small gains and every loss pulse the coin; a big gain comes with its own flight.
    // The gain in 64 bits: from the lowest to the highest balance it does not fit 32.
    const int64_t gain = int64_t{coins} - int64_t{coinsShown_};
    bool pulse = gain < 0 || (gain > 0 && gain <= 9);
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
    if (auto title = title_.lock(); title != nullptr && !title->IsDisposed()) {
        SetMText(*title, key);
    }
}

}  // namespace core
