/*
 * Ties the window list to the frame, the touch events and the message bus. Init must run before
 * windows can appear on screen: it builds the container, hangs the touch handlers on it and
 * subscribes to the coin and language messages, which are passed on to each listed window.
 * AddWindow and RemoveWindow keep the container's children and the pointer list in step. Tick then
 * drives the windows and two timers, and touches on the container restart the idle one.
 */
#include "core/ui/WindowManager.h"

#include <algorithm>

#include "core/bus/IMsg.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/PayloadAs.h"
#include "core/ui/IAdsPosProvider.h"
#include "core/ui/IWindow.h"
#include "engine/app/ResetRegistry.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"

namespace core {
namespace {

// A cross-cast from one interface to another: a window that does not also implement
// IAdsPosProvider counts as having no wish.
uint8_t AdsPosOf(const IWindow& window) {
    const auto* provider = dynamic_cast<const IAdsPosProvider*>(&window);
    return provider != nullptr ? provider->AdsPos() : IAdsPosProvider::kNoWish;
}

}  // namespace

WindowManager* WindowManager::Instance = nullptr;
std::function<void()> WindowManager::TouchAfterIdle;
std::function<void()> WindowManager::ContainerClicked;

WindowManager::WindowManager() = default;

WindowManager::~WindowManager() {
    // A later manager may have taken Instance over in its own Init; its pointer must survive this
    // one's end.
    if (Instance == this) {
        Instance = nullptr;
    }
    if (container_ != nullptr) {
        container_->Dispose();
    }
}

void WindowManager::ResetForTests() {
    Instance = nullptr;
    TouchAfterIdle = nullptr;
    ContainerClicked = nullptr;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::WindowManager",
                                                 &WindowManager::ResetForTests};
}  // namespace

void WindowManager::Init() {
    Instance = this;
    container_ = std::make_shared<engine::ui::GComponent>();
    container_->SetName("WindowContainer");
    engine::ui::GRoot& root = engine::ui::GRoot::Inst();
    container_->SetSize(root.Size());
    container_->SetRelations(engine::ui::RelationSize);
    // Moves count as well as presses and releases, so one long drag does not run into the idle
    // notice.
    container_->OnTouchBegin().Add([this](engine::ui::EventContext&) { ResetIdle(); });
    container_->OnTouchMove().Add([this](engine::ui::EventContext&) { ResetIdle(); });
    container_->OnTouchEnd().Add([this](engine::ui::EventContext&) { ResetIdle(); });
    container_->OnClick().Add([this](engine::ui::EventContext& ctx) { OnContainerClick(ctx); });
    root.AddChild(container_);

    Listen(MsgId::RefashCoin, [this](IMsg& msg) -> IMsgResult* {
        auto* balance = PayloadAs<MsgInt>(msg);
        // A message with another payload is still answered with 1, but no window is told.
        if (balance == nullptr) {
            return MsgRstInt::Get(1);
        }
        int32_t coins = balance->value;
        // By index: a window may open or close another from inside.
        for (size_t i = 0; i < windows_.size(); ++i) {
            windows_[i]->RefreshCoin(coins);
        }
        return MsgRstInt::Get(1);
    });
    Listen(MsgId::ChangeLge, [this](IMsg&) -> IMsgResult* {
        for (size_t i = 0; i < windows_.size(); ++i) {
            windows_[i]->OnLanguageChanged();
        }
        return MsgRstInt::Get(1);
    });
}

void WindowManager::AddWindow(IWindow& window) {
    // Adding a listed window again hands its component to the container once more, while its place
    // in windows_ stays. The order BannerWindow walks is therefore that of first opening.
    if (auto com = window.Component(); com != nullptr && container_ != nullptr) {
        container_->AddChild(com);
    }
    if (!Contains(window)) {
        windows_.push_back(&window);
    }
}

void WindowManager::RemoveWindow(IWindow& window) {
    // A window without a component is still taken off the list, and one that is not listed is no
    // error.
    if (auto com = window.Component()) {
        com->Dispose();
    }
    std::erase(windows_, &window);
}

bool WindowManager::Contains(const IWindow& window) const {
    return std::find(windows_.begin(), windows_.end(), &window) != windows_.end();
}

IWindow* WindowManager::BannerWindow() const {
    for (size_t i = windows_.size(); i > 0; --i) {
        IWindow* w = windows_[i - 1];
        // With A, B, C listed bottom first, C hidden and B without a wish, the walk ends at A and
        // returns it even if A is hidden.
        if (i == 1 || (w->IsShown() && AdsPosOf(*w) != IAdsPosProvider::kNoWish)) {
            return w;
        }
    }
    return nullptr;
}

bool WindowManager::Tick(float deltaMs) {
    // By index over the live list: a window may open or close windows from its tick.
    for (size_t i = 0; i < windows_.size(); ++i) {
        if (auto* tickable = dynamic_cast<ITickable*>(windows_[i])) {
            tickable->Tick(deltaMs);
        }
    }
    adsPosMs_ += deltaMs;
    // The count restarts from zero instead of keeping the rest: with 16 ms frames it fires on the
    // seventh, at 112 ms, and the 12 ms over are dropped.
    if (adsPosMs_ > 100.0f) {
        adsPosMs_ = 0.0f;
        if (IWindow* w = BannerWindow()) {
            // The bottom window may be returned without a wish, and then kNoWish itself is sent.
            MsgSender::SendInt(MsgId::AdsPos, AdsPosOf(*w));
        }
    }
    idleMs_ += deltaMs;
    if (idleMs_ > 30000.0f) {
        // Steps back instead of to zero, so the next notice needs only about 2200 ms: 30016
        // becomes 27816 and passes 30000 again 2184 ms later.
        idleMs_ -= 2200.0f;
        MsgSender::SendNil(MsgId::NoClicksForLongTime);
        idleFired_ = true;
    }
    return true;
}

void WindowManager::ResetIdle() {
    idleMs_ = 0.0f;
    if (idleFired_) {
        // Cleared before the hook runs, so a hook that calls ResetIdle does not start itself
        // again.
        idleFired_ = false;
        if (TouchAfterIdle) {
            TouchAfterIdle();
        }
    }
}

void WindowManager::OnContainerClick(engine::ui::EventContext& context) {
    // More than the container itself on the way up: the click was on something in a window.
    if (context.ChainLengthTo(container_.get()) > 1) {
        MsgSender::PlayClipSound("通用-点击（界面）");
    }
    if (ContainerClicked) {
        ContainerClicked();
    }
}

}  // namespace core
