/*
 * Shows a finished level's stars, gift progress and a prize wheel, then moves the game on when the
 * window is destroyed. A repeating tween drives PointerAt, which keeps reward_, the video button's
 * text and the lit segment in step. A watched video stops the wheel and pays reward_, after a coin
 * flight if one can be shown. However the window ends, OnDestroyed completes the level and then
 * goes home or to the next action.
 */
#include "game/windows/GameOverWnd.h"

#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GTween.h"
#include "engine/ui/GTweener.h"
#include "game/state/GameState.h"
#include "game/windows/AdRequests.h"

namespace game {

using engine::ui::EventContext;
using engine::ui::GComponent;

// Both ends of a segment count as inside, so where two segments share a border the one with the
// lower index wins. A position in no segment gives -1.
int32_t GameOverWnd::SegmentAt(float x) {
    for (size_t i = 0; i < kSegments.size(); ++i) {
        if (x >= kSegments[i].from && x <= kSegments[i].to) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void GameOverWnd::OnOpen() {
    auto com = Component();
    if (auto next = com->GetChild("_NoThanks")) {
        core::SetMText(*next, "下一关[大]");
        next->OnClick().Add([this](EventContext&) { Close(); });
    }
    if (auto home = com->GetChild("_HomeBtn")) {
        home->OnClick().Add([this](EventContext&) {
            // Set before Close(), as OnDestroyed reads it to choose between leaving the game and
            // the next action.
            homePressed_ = true;
            Close();
        });
    }
    if (auto share = com->GetChild("_ShareBtn")) {
        share->OnClick().Add([](EventContext&) {
            if (core::MsgSender::SendNil(core::MsgId::OnShare) == nullptr) {
                engine::Log::Info("GameOverWnd: nobody shares yet");
            }
        });
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->OnClick().Add([this](EventContext&) {
            // The answer acts only on the component that asked.
            std::weak_ptr<GComponent> asked = Component();
            ShowVideoThen([this, asked](bool watched) {
                if (!asked.expired() && asked.lock() == Component() && !IsClosing()) {
                    OnWheelVideo(watched);
                }
            });
        });
    }
    if (auto good = com->GetChild("_GoodLabel")) {
        core::SetMText(*good, "好样的!");
    }
    if (auto gift = com->GetChild("giftLabel")) {
        core::SetMText(*gift, "关卡礼包");
    }
    if (auto home = com->GetChild("_HomeBtn")) {
        core::SetMText(*home, "主页");
    }
    if (auto share = com->GetChild("_ShareBtn")) {
        core::SetMText(*share, "分享");
    }
    if (auto wheel = com->GetChildAs<GComponent>("zhuanpan")) {
        // The wheel's labels are children named by segment index, "0" upward, so kSegments and the
        // component must agree in order. A missing label is passed over.
        for (size_t i = 0; i < kSegments.size(); ++i) {
            auto label = wheel->GetChildAs<GComponent>(std::to_string(i));
            auto coins = label != nullptr ? label->GetChild("title") : nullptr;
            if (coins != nullptr) {
                coins->SetText(std::to_string(kSegments[i].coins));
            }
        }
    }
}

void GameOverWnd::OnShown() {
    // The last opening's state has to go before PointerAt runs below. With an old reward_, a start
    // on a segment of the same value would count as unchanged, leaving the button text and the
    // lights alone.
    homePressed_ = false;
    reward_ = 0;
    lit_ = -1;
    auto com = Component();
    if (auto title = com->GetChild("_StarTitle")) {
        title->SetText(std::to_string(GameState::play.levelStars));
    }
    auto wheel = com->GetChildAs<GComponent>("zhuanpan");
    auto pointer = wheel != nullptr ? wheel->GetChild("_TopBtn") : nullptr;
    if (pointer == nullptr) {
        engine::Log::Warning("GameOverWnd: the wheel or its pointer is missing; no wheel this time");
    } else {
        // An earlier tween would go on moving the pointer alongside the new one.
        if (wheel_ != nullptr) {
            wheel_->Kill();
        }
        pointer->SetX(0.0f);
        // Sets the reward and the lights for the start position at once, without waiting for the
        // tween's first update.
        PointerAt(0.0f);
        wheel_ = engine::ui::GTween::To(0.0f, kPointerEnd, kPointerSeconds);
        // A repeat count of -1 never ends, and true makes the tween run back and forth, so the
        // pointer swings between 0 and kPointerEnd until it is killed.
        wheel_->SetEase(engine::ui::EaseType::QuadInOut)
            .SetRepeat(-1, true)
            .SetTarget(pointer)
            .OnUpdate([this](engine::ui::GTweener& t) { PointerAt(t.Value()); });
    }
    if (auto bar = com->GetChildAs<engine::ui::GProgressBar>("_bar")) {
        bar->SetMax(kGiftMax);
        const int32_t gift = GameState::progress.levelGift;
        // The bar may be gone before its animation completes, so the callback holds it weakly and
        // checks. The gift is asked for after the bar has visibly filled, and only at or above its
        // maximum.
        std::weak_ptr<engine::ui::GProgressBar> weakBar = bar;
        bar->TweenValue(gift, kGiftSeconds)->OnComplete([weakBar] {
            auto b = weakBar.lock();
            if (b != nullptr && b->Value() >= b->Max()) {
                if (core::MsgSender::SendNil(core::MsgId::OpenLevelReward) == nullptr) {
                    engine::Log::Info("GameOverWnd: the level gift is full; nobody opens it yet");
                }
            }
        });
    }
}

void GameOverWnd::PointerAt(float x) {
    auto com = Component();
    auto wheel = com != nullptr ? com->GetChildAs<GComponent>("zhuanpan") : nullptr;
    if (wheel == nullptr) {
        return;
    }
    if (auto pointer = wheel->GetChild("_TopBtn")) {
        pointer->SetX(x);
    }
    const int32_t seg = SegmentAt(x);
    // Between segments the last reward stays in force. The test is on the coins, not the index, so
    // the texts and lights are not set again on each update within one segment.
    if (seg < 0 || kSegments[static_cast<size_t>(seg)].coins == reward_) {
        return;
    }
    lit_ = seg;
    reward_ = kSegments[static_cast<size_t>(seg)].coins;
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->SetText(std::to_string(reward_));
    }
    for (size_t i = 0; i < kSegments.size(); ++i) {
        auto label = wheel->GetChildAs<GComponent>(std::to_string(i));
        engine::ui::Controller* show = label != nullptr ? label->GetController("show") : nullptr;
        if (show != nullptr) {
            // Index 1 lights the segment under the pointer and 0 turns the others off, so one pass
            // also clears the segment lit before.
            show->SetSelectedIndex(static_cast<int>(i) == seg ? 1 : 0);
        }
    }
}

void GameOverWnd::OnTick(float /*deltaMs*/) {
    if (auto com = Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            // HasVideo() can change while the window is open, so it is asked on each tick; a
            // closing window keeps the button disabled.
            video->SetEnabled(core::MsgSender::HasVideo() && !IsClosing());
        }
    }
}

void GameOverWnd::OnWheelVideo(bool watched) {
    if (!watched) {
        return;
    }
    // Stopped before the reward is read, so the pointer rests on the prize being paid and
    // PointerAt no longer changes reward_.
    if (wheel_ != nullptr) {
        wheel_->Kill();
        wheel_ = nullptr;
    }
    Occlude();
    // Copied, because done may run after a coin flight and OnShown sets reward_ back to 0.
    const int32_t reward = reward_;
    std::weak_ptr<GComponent> asked = Component();
    auto done = [this, asked, reward] {
        // asked is tested first: once the component is gone, the short circuit keeps Component()
        // from being called on this.
        if (asked.expired() || asked.lock() != Component()) {
            return;
        }
        Close();
        core::MsgSender::InCome(reward, "Voxa3D:" + std::to_string(reward));
    };
    // A null result means nobody took the flight and done would not be called back, so it is run
    // here to pay and close.
    if (core::MsgSender::SendCbVec2Img(core::MsgId::PlayLoopBeizer, core::AppParam::offxy, CoinIconPos(),
                                       done, CoinImage(), 1.6f, "", kCoinFlightCount) == nullptr) {
        engine::Log::Info("GameOverWnd: no coin flight can be shown here; paying at once");
        done();
    }
}

void GameOverWnd::OnDestroyed() {
    // The tween repeats without end and its update captures this, so it must be killed before the
    // window object goes.
    if (wheel_ != nullptr) {
        wheel_->Kill();
        wheel_ = nullptr;
    }
    // Read before CompleteLevel(), so the interstitial check below uses the level as it stood
    // before that call.
    const int32_t completed = GameState::progress.level;
    GameState::CompleteLevel();
    // The choice and the next action are copied into proceed, which may run after the
    // interstitial, when the window is gone. Home wins over the next action, and an empty next
    // action does nothing.
    const bool home = homePressed_;
    auto next = nextAction_;
    auto proceed = [home, next] {
        if (home) {
            core::MsgSender::SendNil(core::MsgId::CloseVoxa3d);
        } else if (next) {
            next();
        }
    };
    // Levels below kInterstitialFromLevel go on without an ad; the level equal to it already asks
    // for one.
    if (completed >= kInterstitialFromLevel) {
        ShowInterstitialThen(proceed);
    } else {
        proceed();
    }
}

}  // namespace game
