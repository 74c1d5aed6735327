/*
 * Keeps a count of watched videos that lives both in views_ and in the preference store. OnShown
 * reads it, and UpdateTexts writes it back together with the labels, so each change of views_ is
 * followed by that call. A watched video leads either to a higher count alone or to a coin flight
 * that ends in Pay, which starts the count over.
 */
#include "game/windows/PigRewardWnd.h"

#include <memory>
#include <string>

#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPrefStore.h"
#include "engine/ui/GComponent.h"
#include "game/state/GameState.h"
#include "game/windows/AdRequests.h"
#include "game/windows/GiftWnd.h"

namespace game {

using engine::ui::EventContext;
using engine::ui::GComponent;

int32_t PigRewardWnd::ReadViews() {
    const engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    const int32_t stored = store != nullptr ? store->GetInt(kViewsKey, 0) : 0;
    // Only 0 and 1 are valid between showings, since a finished payment returns the count to 0. A
    // stored 2 or -1 therefore reads as 0, as does a missing store.
    if (stored < 0 || stored >= kViewsNeeded) {
        engine::Log::Warning("PigRewardWnd: the stored video count " + std::to_string(stored) +
                             " is not one of 0 and 1; counting from 0");
        return 0;
    }
    return stored;
}

void PigRewardWnd::OnOpen() {
    auto com = Component();
    if (auto video = com->GetChildAs<GComponent>("_LookAdsBtn")) {
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
    SetTitle("金猪存钱罐");
}

void PigRewardWnd::OnShown() {
    views_ = ReadViews();
    auto com = Component();
    if (auto video = com->GetChildAs<GComponent>("_LookAdsBtn")) {
        video->SetText(std::to_string(adReward));
        if (auto free = video->GetChild("_DescLabel")) {
            core::SetMText(*free, "免费[大]");
        }
    }
    // Also writes the count just read back to the store, so a value ReadViews rejected is replaced
    // by 0.
    UpdateTexts();
    core::MsgSender::PlayClipSound(kOpenSound);
}

// Saves before it looks for the component, so the count is kept even when there are no labels left
// to update. A failed save is only logged; views_ stays as it is.
void PigRewardWnd::UpdateTexts() {
    if (engine::IPrefStore* store = core::PlayerPrefsMgr::Store()) {
        store->SetInt(kViewsKey, views_);
        if (!store->Save()) {
            engine::Log::Warning("PigRewardWnd: the video count could not be saved now");
        }
    }
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto count = com->GetChild("_AdsNum")) {
        core::MTextFormat(*count, "需观看次数:{0}",
                          std::to_string(views_) + "/" + std::to_string(kViewsNeeded));
    }
    if (auto desc = com->GetChild("_DescLabel")) {
        core::MTextFormat(*desc, "里面有{0}金币！",
                          "[color=#EFDC53]" + std::to_string(GameState::progress.piggyCoins) + "[/color]");
    }
}

void PigRewardWnd::OnTick(float /*deltaMs*/) {
    if (auto com = Component()) {
        if (auto video = com->GetChild("_LookAdsBtn")) {
            video->SetEnabled(GameState::progress.piggyCoins >= GameState::kPiggyCap &&
                              core::MsgSender::HasVideo() && !IsClosing());
        }
    }
}

void PigRewardWnd::OnVideoClick() {
    // Below a full bank, or with no video ready, the button does nothing.
    if (IsClosing() || GameState::progress.piggyCoins < GameState::kPiggyCap ||
        !core::MsgSender::HasVideo()) {
        return;
    }
    std::weak_ptr<GComponent> asked = Component();
    ShowVideoThen([this, asked](bool watched) {
        // An answer counts only for the component that asked. The expired test keeps a lost
        // component from matching a null Component().
        if (watched && !asked.expired() && asked.lock() == Component() && !IsClosing()) {
            OnVideoWatched();
        }
    });
}

// Decides by the count before this video. From 0 it becomes 1 and the window stays open for
// another video; from 1 it becomes 2, the label shows 2/2 and the coins fly.
void PigRewardWnd::OnVideoWatched() {
    const int32_t old = views_;
    views_ = old + 1;
    UpdateTexts();
    if (old == 0) {
        return;
    }
    // Blocks taps while the coins fly, so no further video can be started before Pay resets the
    // count.
    Occlude();
    std::weak_ptr<GComponent> asked = Component();
    FlyCoinsThen(*this, kCoinFlightCount, kCoinFlightScale, [this, asked] {
        if (!asked.expired() && asked.lock() == Component()) {
            Pay();
        }
    });
}

void PigRewardWnd::Pay() {
    core::MsgSender::InCome(adReward, "金猪看视频送：" + std::to_string(adReward));
    // The bank is emptied and the count reset before UpdateTexts, so the labels and the store both
    // show the new state. Below the cap, OnTick then keeps the video button disabled.
    GameState::EmptyPiggy();
    views_ = 0;
    UpdateTexts();
    // The coins are in: the window takes taps again (its close button above all).
    if (!IsClosing()) {
        Unocclude();
    }
}

}  // namespace game
