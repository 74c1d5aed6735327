/*
 * Sends every claim down one path. A watched video only raises the multiplier and calls Close;
 * OnBeforeClose then claims the gift, fixes the amount, holds the exit and starts the coin flight,
 * whose end pays and releases the hold. Callbacks that may come late are checked against the
 * component that stood when they were set up. FlyCoinsThen is a free function because
 * PigRewardWnd, which is no GiftWnd, flies its coins with it too.
 */
#include "game/windows/GiftWnd.h"

#include <memory>
#include <string>
#include <utility>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GObject.h"
#include "game/windows/AdRequests.h"

namespace game {

using engine::ui::EventContext;
using engine::ui::GComponent;

namespace {

constexpr std::array<const char*, 2> kSparkleGraphs = {"imgEffect1", "imgEffect2"};

}  // namespace

void FlyCoinsThen(core::BaseWindow& window, int32_t count, float scale, std::function<void()> landed) {
    auto once = std::make_shared<std::function<void()>>(std::move(landed));
    // The shared slot is emptied before the call, so landed runs at most once, even if the flight
    // reports twice or reports again from inside landed.
    auto run = [once] {
        if (*once) {
            auto f = std::move(*once);
            *once = nullptr;
            f();
        }
    };
    if (core::MsgSender::SendCbVec2Img(core::MsgId::PlayLoopBeizer, core::AppParam::offxy,
                                       window.CoinIconPos(), run, window.CoinImage(), scale, "",
                                       count) == nullptr) {
        engine::Log::Info(window.ComponentName() + ": no coin flight can be shown here; paying at once");
        // Goes through run, not landed itself, so a flight that has already reported does not pay
        // a second time.
        run();
    }
}

void GiftWnd::OnOpen() {
    auto com = Component();
    if (auto receive = com->GetChild("_ReceiveBtn")) {
        core::SetMText(*receive, "领取");
        receive->OnClick().Add([this](EventContext&) { Close(); });
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
}

void GiftWnd::OnShown() {
    // A window shown again must not keep the multiplier of an earlier video.
    multiplier_ = 1;
    auto com = Component();
    SetTitle(TitleKey());
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->SetText(VideoLabel());
    }
    if (auto coins = com->GetChild("_CoinLabel")) {
        coins->SetText("x" + std::to_string(BaseCoins()));
    }
    core::MsgSender::PlayClipSound(kOpenSound);
    if (HasSparkles()) {
        ShowSparkles();
    }
}

void GiftWnd::OnTick(float /*deltaMs*/) {
    if (auto com = Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            // Asked on each tick because a video can become ready, or stop being ready, while the
            // window is open.
            video->SetEnabled(core::MsgSender::HasVideo() && !IsClosing());
        }
    }
}

void GiftWnd::OnVideoClick() {
    if (IsClosing() || !core::MsgSender::HasVideo()) {
        return;
    }
    // The answer acts only on the component that asked, while it still stands open.
    std::weak_ptr<GComponent> asked = Component();
    ShowVideoThen([this, asked](bool watched) {
        // The expired test is needed beside the comparison: with the component gone, lock() gives
        // null, which would equal a null Component().
        if (!watched || asked.expired() || asked.lock() != Component() || IsClosing()) {
            return;
        }
        multiplier_ = VideoMultiplier();
        Close();
    });
}

void GiftWnd::OnBeforeClose() {
    // Every way of closing claims the gift: the button, the close button, a tap outside.
    Claim();
    // Fixed before the flight and captured by value. For LevelRewardWnd this is 1 * 50 = 50, or 3
    // * 50 = 150 after the video.
    const int32_t coins = multiplier_ * BaseCoins();
    // The exit waits for the coins to land; should the flight never report, not forever.
    DelayExit(kFlightHoldSeconds);
    std::weak_ptr<GComponent> asked = Component();
    FlyCoinsThen(*this, kCoinFlightCount, kCoinFlightScale, [this, asked, coins] {
        if (asked.expired() || asked.lock() != Component()) {
            return;
        }
        PayAndGo(coins);
    });
}

void GiftWnd::PayAndGo(int32_t coins) {
    Pay(coins);
    HideSparkles();
    // Replaces the long hold set in OnBeforeClose, so the window does not wait out the rest of it
    // once the coins are paid.
    DelayExit(0.0f);
    AfterPay();
}

void GiftWnd::OnDestroyed() {
    HideSparkles();
}

void GiftWnd::ShowSparkles() {
    auto com = Component();
    for (size_t i = 0; i < sparkles_.size(); ++i) {
        auto graph = com->GetChildAs<engine::ui::GGraph>(kSparkleGraphs[i]);
        if (graph == nullptr) {
            engine::Log::Warning(ComponentName() + ": no graph \"" + kSparkleGraphs[i] +
                                 "\" for the sparkles");
            continue;
        }
        if (!sparkles_[i].Ensure(kSparkleEffect, core::AppParam::UILayer)) {
            continue;
        }
        const glm::vec2 centre = graph->LocalToGlobal({graph->Width() / 2.0f, graph->Height() / 2.0f});
        sparkles_[i].SetActive(true);
        // The sign of y is turned for the effect: a graph centred at global (360, 500) puts it at
        // (360, -500, 0).
        sparkles_[i].Place({centre.x, -centre.y, 0.0f}, {1.0f, 1.0f, 1.0f});
        sparkles_[i].Play();
        graph->SetHosted(sparkles_[i].Object());
    }
}

// Runs after the payment and again on destruction, so it must bear being repeated and finding no
// component; the effects are switched off before the component is looked up.
void GiftWnd::HideSparkles() {
    for (auto& sparkle : sparkles_) {
        sparkle.SetActive(false);
    }
    if (auto com = Component()) {
        for (const char* name : kSparkleGraphs) {
            if (auto graph = com->GetChildAs<engine::ui::GGraph>(name)) {
                graph->ClearHosted();
            }
        }
    }
}

bool GiftWnd::SparklesShown() const {
    auto com = Component();
    if (com == nullptr) {
        return false;
    }
    for (size_t i = 0; i < sparkles_.size(); ++i) {
        auto graph = com->GetChildAs<engine::ui::GGraph>(kSparkleGraphs[i]);
        if (graph == nullptr || !graph->HasHosted() || sparkles_[i].Object() == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace game
