#include "features/shop/ShopWnd.h"

#include <algorithm>

#include "core/app/AppParam.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "features/coins/CoinMgr.h"
#include "features/home/BottomBar.h"
#include "game/windows/AdRequests.h"

namespace features {
namespace {

using engine::ui::EventContext;
using engine::ui::GComponent;
using engine::ui::GObject;

void PayVideoCoins(int32_t coins) {
    core::MsgSender::SendInt(core::MsgId::InCome, coins);
}

}  // namespace

ShopWnd::ShopWnd() = default;
ShopWnd::~ShopWnd() = default;

std::string ShopWnd::OfferText(int32_t coins) {
    return "X" + std::to_string(coins);
}

std::shared_ptr<GObject> ShopWnd::Offer(const char* child) const {
    auto com = Component();
    return com != nullptr ? com->GetChildByPath(std::string("_Content._LookAdsBtn.") + child) : nullptr;
}

int32_t ShopWnd::Page() const {
    auto com = Component();
    engine::ui::Controller* model = com != nullptr ? com->GetController(kPageController) : nullptr;
    return model != nullptr ? model->SelectedIndex() : kTabPage;
}

void ShopWnd::SelectPage(int32_t page) {
    auto com = Component();
    engine::ui::Controller* model = com != nullptr ? com->GetController(kPageController) : nullptr;
    if (model == nullptr) {
        engine::Log::Warning("ShopWnd: no page controller \"_Model\"; page " + std::to_string(page) +
                             " is not shown");
        return;
    }
    const int32_t shown = std::clamp(page, 0, model->PageCount() - 1);
    if (shown != page) {
        engine::Log::Warning("ShopWnd: the shop has no page " + std::to_string(page) + "; page " +
                             std::to_string(shown) + " is shown");
    }
    model->SetSelectedIndex(shown);
}

void ShopWnd::OnOpen() {
    auto com = Component();
    if (auto bottom = com->GetChildAs<GComponent>("_BottomBtn")) {
        bar_ = std::make_unique<BottomBar>(bottom, BottomBar::kShop);
    } else {
        bar_.reset();
        engine::Log::Warning("ShopWnd: no \"_BottomBtn\"; the shop has no tab bar");
    }
    if (auto back = com->GetChild("_BackBtn")) {
        back->OnClick().Add([this](EventContext&) { Close(); });
    }
    if (auto ok = Offer("_OkBtn")) {
        ok->OnClick().Add([this](EventContext&) { OnOkClick(); });
        // Off until the ads say a video is ready.
        ok->SetEnabled(core::MsgSender::HasVideo());
    } else {
        engine::Log::Warning("ShopWnd: the video offer \"_Content._LookAdsBtn._OkBtn\" is missing");
    }
}

void ShopWnd::ShowOffer() {
    if (auto title = Offer("title")) {
        title->SetText(OfferText(CoinMgr::VideoCoinReward()));
    }
}

void ShopWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto title = com->GetChild("title")) {
        core::SetMText(*title, kTitleKey);
    }
    for (const char* child : {"_FreeDescLabel", "_OkBtn"}) {
        if (auto label = Offer(child)) {
            core::SetMText(*label, kFreeKey);
        }
    }
    if (auto desc = Offer("_VideoDesc")) {
        core::SetMText(*desc, kVideoKey);
    }
    if (bar_ != nullptr) {
        bar_->SetLabels();
    }
}

void ShopWnd::OnShown() {
    if (bar_ != nullptr) {
        bar_->Select(BottomBar::kShop);
    }
    // Videos watched elsewhere while the shop was away raise the offer too.
    ShowOffer();
}

void ShopWnd::OnRefreshCoin(int32_t /*coins*/) {
    // The coins of a video land in whichever shop is there by then, which shows the next offer.
    ShowOffer();
}

void ShopWnd::OnTick(float /*deltaMs*/) {
    if (auto ok = Offer("_OkBtn")) {
        ok->SetEnabled(core::MsgSender::HasVideo());
    }
}

void ShopWnd::OnOkClick() {
    // No video ready: the click does nothing, and the back button and the tabs still work.
    if (!IsOpen() || IsClosing() || !core::MsgSender::HasVideo()) {
        return;
    }
    // The offer as shown at the click is what the video pays, whatever it shows by the time
    // the coins land.
    const int32_t coins = CoinMgr::VideoCoinReward();
    std::weak_ptr<const char> life = life_;
    game::ShowVideoThen([this, life, coins](bool watched) {
        if (!watched) {
            return;
        }
        if (life.expired()) {
            // The shop went while the video played: the coins come without their flight.
            PayVideoCoins(coins);
            return;
        }
        OnVideoWatched(coins);
    });
}

void ShopWnd::OnVideoWatched(int32_t coins) {
    // Only weak handles: the coins land also when the shop has gone by then.
    std::weak_ptr<GObject> title = Offer("title");
    auto land = [coins, title] {
        PayVideoCoins(coins);
        if (auto t = title.lock(); t != nullptr && !t->IsDisposed()) {
            t->SetText(OfferText(CoinMgr::VideoCoinReward()));
        }
    };
    if (!IsOpen()) {
        land();
        return;
    }
    if (core::MsgSender::SendCbVec2Img(core::MsgId::PlayLoopBeizer, core::AppParam::offxy, CoinIconPos(),
                                       land, CoinImage(), kFlightScale, "", kFlightCoins) == nullptr) {
        engine::Log::Info("ShopWnd: no coin flight can be shown here; paying at once");
        land();
    }
}

void ShopWnd::OnDestroyed() {
    // The bar lives on the component that has just gone.
    bar_.reset();
}

}  // namespace features
