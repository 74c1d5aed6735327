/*
 * Runs the online gift's countdown on a button and turns a click into a claim once it reaches
 * zero. The constructor loads the stored time, Tick lowers it, shows it and stores it in steps,
 * and OnClick requests the gift window and starts the next interval. The remaining time is static
 * and shared between buttons, while claimable_ belongs to one button, so Tick also brings a button
 * back in line after a claim made elsewhere.
 */
#include "features/online/OnlineTimeBtn.h"

#include <string>

#include "core/bus/MsgBus.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"

namespace features {
namespace {

// Whether some handler on the bus would open the online-gift window.
bool GiftWindowListens() {
    const core::MsgBus* bus = core::MsgBus::Instance;
    if (bus == nullptr) {
        return false;
    }
    // TryGetHandler needs somewhere to put the function it finds; only its yes or no matters here.
    const core::MsgHandlerFunc* fn = nullptr;
    for (size_t i = 0; i < bus->HandlerCount(); ++i) {
        const core::IMsgHandler* handler = bus->HandlerAt(i);
        if (handler != nullptr && handler->TryGetHandler(core::MsgId::OpenOnlineRewardWnd, fn)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int64_t OnlineTimeBtn::remaining_ = OnlineTimeBtn::kIntervalMs;
int64_t OnlineTimeBtn::lastSaved_ = OnlineTimeBtn::kIntervalMs;

void OnlineTimeBtn::ResetForTests() {
    remaining_ = kIntervalMs;
    lastSaved_ = kIntervalMs;
}

OnlineTimeBtn::OnlineTimeBtn(const std::shared_ptr<engine::ui::GComponent>& button) : button_(button) {
    const int32_t stored = core::PlayerPrefsMgr::GetInt(kPrefKey, static_cast<int32_t>(kIntervalMs));
    // Both ends are valid: 0 is a countdown that has run out, 600000 a full one. Anything else
    // restarts the interval.
    if (stored < 0 || stored > kIntervalMs) {
        engine::Log::Warning("OnlineTimeBtn: stored countdown " + std::to_string(stored) +
                             " ms is out of 0.." + std::to_string(kIntervalMs) + "; it starts again");
        remaining_ = kIntervalMs;
    } else {
        remaining_ = stored;
    }
    // Keeps the save step in Tick measured from the value just loaded.
    lastSaved_ = remaining_;
    if (button == nullptr) {
        engine::Log::Warning("OnlineTimeBtn: no \"_OnlineTimeBtn\" to show the online gift on");
        return;
    }
    title_ = button->GetChild("title");
    if (auto receive = button->GetChildAs<engine::ui::GComponent>("_ReceiveBtn")) {
        if (auto tip = receive->GetChild("tip")) {
            core::SetMText(*tip, kFreeKey);
        }
    }
    click_ = button->OnClick().Add([this](engine::ui::EventContext&) { OnClick(); });
}

OnlineTimeBtn::~OnlineTimeBtn() {
    // The click handler captures this, so it must be removed before the object goes. The button is
    // held weakly and may already be gone, in which case there is nothing to remove.
    if (auto button = button_.lock()) {
        button->OnClick().Remove(click_);
    }
}

void OnlineTimeBtn::SetVisible(bool visible) {
    if (auto button = button_.lock()) {
        button->SetVisible(visible);
    }
}

void OnlineTimeBtn::SetStatus(int32_t page) {
    auto button = button_.lock();
    if (engine::ui::Controller* status = button != nullptr ? button->GetController(kStatusName) : nullptr) {
        status->SetSelectedIndex(page);
    }
}

void OnlineTimeBtn::Store() {
    core::PlayerPrefsMgr::SetInt(kPrefKey, static_cast<int32_t>(remaining_));
    lastSaved_ = remaining_;
}

void OnlineTimeBtn::Tick(float deltaMs) {
    if (claimable_) {
        // Another button has claimed the gift and started the next countdown.
        if (remaining_ > 0) {
            claimable_ = false;
            SetStatus(kCounting);
        }
        return;
    }
    if (auto title = title_.lock()) {
        remaining_ = countdown_.Update(*title, remaining_, deltaMs);
    } else {
        // Time must pass even without a label, so the step runs and its text is dropped.
        std::string unused;
        remaining_ = countdown_.Step(remaining_, deltaMs, unused);
    }
    if (remaining_ <= 0) {
        remaining_ = 0;
        claimable_ = true;
        SetStatus(kClaimable);
        if (auto title = title_.lock()) {
            core::SetMText(*title, kClaimKey);
        }
    }
    // From 600000 the first save comes at 589999 or lower. Reaching zero does not force one: if
    // 5000 was stored last, a restart then resumes with five seconds left.
    if (lastSaved_ - remaining_ >= kSaveStepMs) {
        Store();
    }
}

void OnlineTimeBtn::OnClick() {
    if (!claimable_) {
        return;
    }
    SetStatus(kCounting);
    if (!GiftWindowListens()) {
        engine::Log::Info("OnlineTimeBtn: no online-gift window yet; the gift is not paid");
    }
    core::MsgSender::SendNil(core::MsgId::OpenOnlineRewardWnd);
    claimable_ = false;
    remaining_ = kIntervalMs;
    // Stored at once: a restart right after a claim must not offer the gift again.
    Store();
    // The label shows the new countdown on the next tick.
    countdown_.lastShown = 0;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Features, "features::OnlineTimeBtn",
                                                 &OnlineTimeBtn::ResetForTests};
}  // namespace

}  // namespace features
