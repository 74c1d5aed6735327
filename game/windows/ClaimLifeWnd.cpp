/*
 * Wires up the life offers and keeps the labels in step with GameState. OnOpen sets texts and
 * click handlers, OnShown starts the countdown anew, and OnTick updates the clock and enables the
 * video button while a video is ready. Both purchases change the lives in GameState first, then
 * refresh the count and play the "show" transition.
 */
#include "game/windows/ClaimLifeWnd.h"

#include <memory>
#include <string>

#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/Transition.h"
#include "game/state/GameState.h"
#include "game/windows/AdRequests.h"

namespace game {

using engine::ui::EventContext;
using engine::ui::GComponent;

void ClaimLifeWnd::OnOpen() {
    auto com = Component();
    SetTitle("获得更多体力");
    if (auto desc = com->GetChild("_DescLabel")) {
        core::SetMText(*desc, "体力恢复时间");
    }
    if (auto video = com->GetChildAs<GComponent>("_LookAdsBtn")) {
        core::SetMText(*video, "观看视频广告");
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
    if (auto buy = com->GetChildAs<GComponent>("_ClaimBtn")) {
        // The button's own text is the price of the whole bundle; its child "count" shows the five
        // lives that price buys.
        buy->SetText(std::to_string(GameState::lifePrice));
        if (auto count = buy->GetChild("count")) {
            count->SetText(std::to_string(kBundle));
        }
        buy->OnClick().Add([this](EventContext&) { OnBuyClick(); });
    }
}

void ClaimLifeWnd::OnShown() {
    RefreshLives();
    // A new countdown, so that nothing carries over from an earlier opening.
    countdown_ = core::CountdownText();
    if (GameState::LivesFull()) {
        if (auto label = Component()->GetChildByPath("_DjsCom.title")) {
            label->SetText(kFullText);
        }
    }
}

void ClaimLifeWnd::RefreshLives() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto count = com->GetChildByPath("_LifeBtn._TLNumLabel")) {
        count->SetText(std::to_string(GameState::progress.lives));
    }
}

void ClaimLifeWnd::OnTick(float /*deltaMs*/) {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto label = com->GetChildByPath("_DjsCom.title")) {
        if (GameState::LivesFull()) {
            // Bought past full while open: the clock stops where it shows nothing to wait for.
            if (label->Text() != kFullText) {
                label->SetText(kFullText);
            }
        } else {
            countdown_.Update(*label, GameState::MsUntilNextLife(), 0.0f);
        }
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->SetEnabled(core::MsgSender::HasVideo());
    }
}

void ClaimLifeWnd::OnBuyClick() {
    if (IsClosing()) {
        return;
    }
    const int32_t coins = core::MsgSender::GetCoin();
    // lifePrice pays for all five lives and is not multiplied by kBundle. A balance equal to the
    // price is enough; one coin less asks for the shop and returns with nothing spent.
    if (coins < GameState::lifePrice) {
        engine::Log::Info("ClaimLifeWnd: " + std::to_string(coins) + " coins are not enough for " +
                          std::to_string(GameState::lifePrice) + "; the shop opens");
        if (core::MsgSender::SendInt(core::MsgId::OpenShop, kShopCoinPage) == nullptr) {
            engine::Log::Info("ClaimLifeWnd: there is no shop to open yet");
        }
        return;
    }
    core::MsgSender::UseCoin(GameState::lifePrice);
    GameState::AddLives(kBundle);
    RefreshLives();
    PlayShow();
}

void ClaimLifeWnd::OnVideoClick() {
    // No video ready: the button does nothing.
    if (IsClosing() || !core::MsgSender::HasVideo()) {
        return;
    }
    // Two weak pointers go with the request: alive tells whether the window object still exists,
    // asked identifies the component that was showing at the tap.
    std::weak_ptr<GComponent> asked = Component();
    std::weak_ptr<int> alive = alive_;
    ShowVideoThen([this, alive, asked](bool watched) {
        if (!watched) {
            return;
        }
        // A watched video pays its life; the window may have gone (or opened again)
        // while it played, and then only the store hears of it.
        GameState::AddLives(1);
        // The order matters: alive comes first because Component() and IsClosing() need the window
        // object, and the short circuit skips them once it is gone. Leaving here costs the player
        // nothing, as the life is already added.
        if (alive.expired() || asked.expired() || asked.lock() != Component() || IsClosing()) {
            return;
        }
        RefreshLives();
        PlayShow();
    });
}

void ClaimLifeWnd::PlayShow() {
    if (auto com = Component()) {
        if (engine::ui::Transition* show = com->GetTransition("show")) {
            show->Play();
        }
    }
}

}  // namespace game
