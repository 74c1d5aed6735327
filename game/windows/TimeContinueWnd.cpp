/*
 * Adds a farewell to the ContinueWnd flow, played only if the offer was taken. OnOpen records
 * where the clocks start and end, and OnBeforeClose holds the exit, starts the bar and sets a
 * timer for each clock. The clocks are children of the UI root, not of the window, so OnDestroyed
 * has to remove them itself.
 */
#include "game/windows/TimeContinueWnd.h"

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTween.h"
#include "engine/ui/GTweener.h"
#include "engine/ui/Timers.h"

namespace game {

using engine::ui::GObject;

void TimeContinueWnd::ShowDescription(GObject& label) {
    label.SetText("+" + std::to_string(kExtraSeconds) + "s");
}

void TimeContinueWnd::OnOpen() {
    ContinueWnd::OnOpen();
    auto com = Component();
    auto icon = com->GetChild("icon");
    auto bar = com->GetChild("_TimeBar");
    if (icon == nullptr || bar == nullptr) {
        engine::Log::Warning("TimeContinueWnd: \"icon\" or \"_TimeBar\" is missing; the clocks fly nowhere");
    }
    // Global positions: the clocks fly on the UI root, above the window.
    if (icon != nullptr && icon->Parent() != nullptr) {
        // Position() is relative to the parent, so the parent does the conversion, not the icon.
        iconPos_ = icon->Parent()->LocalToGlobal(icon->Position());
    }
    if (bar != nullptr && bar->Parent() != nullptr) {
        // Aims at the middle of the bar: position (100, 40) and size (200, 20) give (200, 50)
        // before the conversion.
        barPos_ = bar->Parent()->LocalToGlobal(bar->Position() + bar->Size() * 0.5f);
    }
}

void TimeContinueWnd::OnShown() {
    clocksLaunched_ = 0;
    ContinueWnd::OnShown();
    if (auto bar = Component()->GetChild("_TimeBar")) {
        // Hidden until the farewell fades it in.
        bar->SetAlpha(0.0f);
    }
}

void TimeContinueWnd::OnBeforeClose() {
    if (!Continued()) {
        return;
    }
    // Input stays blocked for the whole farewell: a second tap must not pay or continue twice.
    Occlude();
    // Must outlast the animations: the last clock starts at 1.2 and flies 1.0, landing at 2.2
    // seconds, and the bar is full at 2.0. Raise it if either gets longer.
    DelayExit(kFarewellSeconds);
    auto com = Component();
    if (auto bar = com->GetChildAs<engine::ui::GProgressBar>("_TimeBar")) {
        // The update holds the bar weakly, so the callback does not itself keep the bar alive.
        std::weak_ptr<GObject> weakBar = bar;
        auto fade = engine::ui::GTween::To(0.0f, 1.0f, 0.5f);
        fade->SetEase(engine::ui::EaseType::Linear)
            .SetTarget(bar)
            .OnUpdate([weakBar](engine::ui::GTweener& t) {
                if (auto b = weakBar.lock()) {
                    b->SetAlpha(t.Value());
                }
            });
        bar->SetMax(100);
        bar->SetValue(0);
        // The delay equals the flight time of the first clock, which starts at 0, so the bar
        // begins to fill as that clock arrives.
        bar->TweenValue(100, 1.0f)->SetDelay(1.0f);
    }
    core::MsgSender::PlayClipSound(kClockSound);
    for (size_t i = 0; i < kClockStarts.size(); ++i) {
        clocks_[i] = engine::ui::Timers::CallLater(
            kClockStarts[i], [this] { LaunchClock(); }, com);
    }
}

void TimeContinueWnd::LaunchClock() {
    // The second test keeps the index below within clockImages_; clocksLaunched_ is both the count
    // and the next free slot.
    if (!IsOpen() || clocksLaunched_ >= static_cast<int32_t>(clockImages_.size())) {
        return;
    }
    auto clock = std::make_shared<engine::ui::GImage>();
    clock->SetUrl(kClockImage);
    clock->SetSize(kClockSize, kClockSize);
    clock->SetTouchable(false);
    clock->SetSortingOrder(core::AppParam::CoinTopLayer);
    // With the pivot in the middle as the anchor, SetPosition places the clock's centre, matching
    // the bar's centre it flies to.
    clock->SetPivot(0.5f, 0.5f, true);
    clock->SetPosition(iconPos_);
    engine::ui::GRoot::Inst().AddChild(clock);
    clockImages_[static_cast<size_t>(clocksLaunched_)] = clock;
    ++clocksLaunched_;
    std::weak_ptr<GObject> weakClock = clock;
    auto flight = engine::ui::GTween::To(iconPos_, barPos_, kClockFlightSeconds);
    flight->SetEase(engine::ui::EaseType::BackIn)
        .SetTarget(clock)
        .OnUpdate([weakClock](engine::ui::GTweener& t) {
            if (auto c = weakClock.lock()) {
                c->SetPosition(t.Value2());
            }
        })
        .OnComplete([weakClock] {
            if (auto c = weakClock.lock()) {
                // Only hides the clock; it stays on the root until OnDestroyed takes it off.
                c->SetVisible(false);
            }
        });
}

void TimeContinueWnd::OnDestroyed() {
    // Timers go first, so that none can launch another clock after the images have been removed.
    for (auto& timer : clocks_) {
        timer.Cancel();
    }
    for (auto& weak : clockImages_) {
        // The window holds the clocks weakly, so one that is already gone is skipped.
        if (auto c = weak.lock()) {
            c->RemoveFromParent();
        }
        weak.reset();
    }
    ContinueWnd::OnDestroyed();
}

}  // namespace game
