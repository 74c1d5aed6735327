/*
 * Runs the purchase window shared by the tool windows; the subclasses supply the price, the name
 * and the function that adds to the stock. Coins and a watched video both end in that function and
 * then in Close(). The close action waits for OnDestroyed, so it also runs when the window goes
 * without a purchase.
 */
#include "game/windows/ClaimToolWnd.h"

#include <memory>
#include <string>

#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "game/state/GameState.h"
#include "game/windows/AdRequests.h"

namespace game {

using engine::ui::EventContext;
using engine::ui::GComponent;

void ClaimToolWnd::OnOpen() {
    auto com = Component();
    SetTitle("购买道具");
    if (auto name = com->GetChild("_ToolLabel")) {
        core::SetMText(*name, ToolKey());
    }
    if (auto buy = com->GetChildAs<GComponent>("_BuyBtn")) {
        // The button's own text is the amount, "x3"; the bundle's price goes on its child
        // "_DescLabel".
        buy->SetText("x" + std::to_string(kBundle));
        if (auto price = buy->GetChild("_DescLabel")) {
            price->SetText(std::to_string(BundlePrice()));
        }
        buy->OnClick().Add([this](EventContext&) { OnBuyClick(); });
    }
    if (auto video = com->GetChildAs<GComponent>("_LookAdsBtn")) {
        core::SetMText(*video, "观看视频广告");
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
}

void ClaimToolWnd::OnTick(float /*deltaMs*/) {
    if (auto com = Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            video->SetEnabled(core::MsgSender::HasVideo());
        }
    }
}

void ClaimToolWnd::OnBuyClick() {
    if (IsClosing()) {
        return;
    }
    const int32_t coins = core::MsgSender::GetCoin();
    const int32_t price = BundlePrice();
    // The whole bundle is compared: at a unit price of 50 it costs 150, so 149 coins ask for the
    // shop and 150 buy. The shop branch returns without closing this window.
    if (ChooseCoins(coins, price) == CoinChoice::OpenShop) {
        engine::Log::Info(ComponentName() + ": " + std::to_string(coins) + " coins are not enough for " +
                          std::to_string(price) + "; the shop opens");
        if (core::MsgSender::SendInt(core::MsgId::OpenShop, kShopCoinPage) == nullptr) {
            engine::Log::Info(ComponentName() + ": there is no shop to open yet");
        }
        return;
    }
    AddTools(kBundle);
    core::MsgSender::UseCoin(price);
    Close();
}

void ClaimToolWnd::OnVideoClick() {
    if (IsClosing()) {
        return;
    }
    std::weak_ptr<GComponent> asked = Component();
    std::weak_ptr<int> alive = alive_;
    // Fetched while the window exists, since ToolGrant() is a virtual call on it. The plain
    // function pointer is copied into the callback and needs no window later.
    const Grant grant = ToolGrant();
    ShowVideoThen([this, alive, asked, grant](bool watched) {
        if (!watched) {
            return;
        }
        // A watched video pays its tool; the window may have gone (or opened again)
        // while it played, and then only the store hears of it.
        grant(1);
        // alive must be tested first: Component() and IsClosing() may be reached only while the
        // window object exists.
        if (alive.expired() || asked.expired() || asked.lock() != Component() || IsClosing()) {
            return;
        }
        Close();
    });
}

void ClaimToolWnd::OnDestroyed() {
    if (closeAction_) {
        // A local copy keeps the running function intact even if it replaces closeAction_.
        auto action = closeAction_;
        action();
    }
}

int32_t ClaimBackWnd::UnitPrice() const {
    return GameState::backPrice;
}

ClaimToolWnd::Grant ClaimBackWnd::ToolGrant() const {
    return &GameState::AddBacks;
}

int32_t ClaimTipsWnd::UnitPrice() const {
    return GameState::tipPrice;
}

ClaimToolWnd::Grant ClaimTipsWnd::ToolGrant() const {
    return &GameState::AddTips;
}

}  // namespace game
