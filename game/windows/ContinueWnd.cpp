/*
 * Offers a failed level's continuation and carries the player's choice over to the window's end.
 * An accepted offer goes through ContinueNow, which sets continued_ and closes; OnDestroyed then
 * reads that flag to pick the continue or the give-up path. OnShown clears the flag and decides
 * between the free button and the video button, using a stored preference. Subclasses can change
 * the preference key, the title, the description and the video check.
 */
#include "game/windows/ContinueWnd.h"

#include <string>

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GTween.h"
#include "engine/ui/GTweener.h"
#include "game/windows/AdRequests.h"

namespace game {

using engine::ui::EventContext;
using engine::ui::GComponent;

void ContinueWnd::ShowDescription(engine::ui::GObject& label) {
    core::SetMText(label, "清除所有格子的元素");
}

void ContinueWnd::OnOpen() {
    auto com = Component();
    SetTitle(TitleKey());
    if (auto video = com->GetChildAs<GComponent>("_LookAdsBtn")) {
        core::SetMText(*video, "继续[大]");
        video->OnClick().Add([this](EventContext&) {
            std::weak_ptr<GComponent> asked = Component();
            ShowVideoThen([this, asked](bool watched) {
                // Unlike a coin purchase, a watched video has nothing to pay out by itself, so an
                // answer for a component that is gone, replaced or closing is dropped.
                if (watched && !asked.expired() && asked.lock() == Component() && !IsClosing()) {
                    ContinueNow();
                }
            });
        });
    }
    if (auto coin = com->GetChildAs<GComponent>("_CoinBuy")) {
        core::SetMText(*coin, "继续[大]");
        if (auto price = coin->GetChild("_DescLabel")) {
            price->SetText(std::to_string(price_));
        }
        coin->OnClick().Add([this](EventContext&) { OnCoinClick(); });
    }
    if (auto free = com->GetChildAs<GComponent>("_FreeBtn")) {
        core::SetMText(*free, "继续[大]");
        free->OnClick().Add([this](EventContext&) { ContinueNow(); });
    }
    if (auto desc = com->GetChild("_DescLabel")) {
        ShowDescription(*desc);
    }
}

void ContinueWnd::OnShown() {
    continued_ = false;
    // A missing entry reads as 0 and means the free offer is still unused. It must be read before
    // the SetInt below, which would otherwise hide the offer on the first opening too.
    const int32_t first = core::PlayerPrefsMgr::GetInt(PrefKey(), 0);
    freeOffered_ = first == 0;
    auto com = Component();
    if (auto free = com->GetChild("_FreeBtn")) {
        free->SetVisible(freeOffered_);
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->SetVisible(!freeOffered_);
    }
    // Marked as soon as the window is shown: the free offer is used up even if the player leaves
    // without taking it.
    core::PlayerPrefsMgr::SetInt(PrefKey(), 1);
    // The way out shows only after a moment, so the offers are read first.
    if (auto close = CloseButton()) {
        close->SetAlpha(0.0f);
        // A fade left from an earlier opening is stopped, or both would set the button's alpha.
        if (closeFade_ != nullptr) {
            closeFade_->Kill();
        }
        // The update holds the button weakly, so the tween's callback does not keep it alive. With
        // the delay of 1.5 s and the fade of 1 s, the button is fully opaque 2.5 s after opening.
        std::weak_ptr<engine::ui::GObject> weakClose = close;
        closeFade_ = engine::ui::GTween::To(0.0f, 1.0f, kCloseFadeSeconds);
        closeFade_->SetDelay(kCloseFadeDelaySeconds)
            .SetEase(engine::ui::EaseType::Linear)
            .SetTarget(close)
            .OnUpdate([weakClose](engine::ui::GTweener& t) {
                if (auto c = weakClose.lock()) {
                    c->SetAlpha(t.Value());
                }
            });
    }
}

void ContinueWnd::OnTick(float /*deltaMs*/) {
    // A subclass that returns false here keeps its video button's enabled state out of this
    // window's hands.
    if (!ChecksVideo()) {
        return;
    }
    if (auto com = Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            video->SetEnabled(core::MsgSender::HasVideo());
        }
    }
}

void ContinueWnd::OnCoinClick() {
    if (IsClosing()) {
        return;
    }
    const int32_t coins = core::MsgSender::GetCoin();
    // At the price of 600, a balance of 599 asks for the shop and 600 goes on to the payment.
    if (ChooseCoins(coins, price_) == CoinChoice::OpenShop) {
        engine::Log::Info("ContinueWnd: " + std::to_string(coins) + " coins are not enough for " +
                          std::to_string(price_) + "; the shop opens");
        if (core::MsgSender::SendInt(core::MsgId::OpenShop, kShopCoinPage) == nullptr) {
            engine::Log::Info("ContinueWnd: there is no shop to open yet");
        }
        return;
    }
    // The balance check alone does not settle the sale: the wallet has to answer 1. A null result
    // or another number leaves the window open and the level not continued.
    core::IMsgResult* paid = core::MsgSender::SendInt(core::MsgId::UseCoin, price_);
    if (paid == nullptr || paid->AsInt() != 1) {
        engine::Log::Info("ContinueWnd: the wallet refused " + std::to_string(price_) + " coins");
        return;
    }
    ContinueNow();
}

void ContinueWnd::ContinueNow() {
    if (IsClosing()) {
        return;
    }
    // Set before Close(), because OnDestroyed chooses its path by this flag.
    continued_ = true;
    Close();
}

void ContinueWnd::OnDestroyed() {
    // The fade belongs to this opening and must not run on after the window's end.
    if (closeFade_ != nullptr) {
        closeFade_->Kill();
        closeFade_ = nullptr;
    }
    if (continued_) {
        core::MsgSender::SendTaskType(core::MsgId::CompleteTask,
                                      static_cast<int32_t>(core::TaskType::LJ_Continue), 1, true);
        if (continueAction_) {
            // Called through a copy, so the function stays intact if it sets a new continue
            // action.
            auto action = continueAction_;
            action();
        }
        return;
    }
    // Copied out of the window, since the interstitial may report back after the window is gone.
    // The callback therefore captures no this.
    auto giveUp = giveUpAction_;
    ShowInterstitialThen([giveUp] {
        if (giveUp) {
            giveUp();
        }
    });
}

}  // namespace game
