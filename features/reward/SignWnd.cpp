/*
 * Runs a seven-day sign-in with one claim a day. Opening turns the saved stamps into an offered
 * day, and ShowDays draws it. Either button leads to Claim, the second by way of a video; it
 * stamps the day, saves the coin debt and starts the icon flight, and Landed then closes the
 * window. The claimed and claiming flags shut out further claims meanwhile, and the debt is
 * settled at landing, destruction or the next opening, whichever comes first.
 */
#include "features/reward/SignWnd.h"

#include <limits>
#include <string>

#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "features/reward/RewardFlight.h"
#include "game/windows/AdRequests.h"

namespace features {

using core::PlayerPrefsMgr;
using engine::ui::EventContext;
using engine::ui::GComponent;

namespace {

// A default no real day stamp takes, so a missing key can be told from a saved 0.
constexpr int32_t kNoDay = std::numeric_limits<int32_t>::min();

std::shared_ptr<GComponent> Item(const GComponent& window, int32_t index) {
    return window.GetChildAs<GComponent>("item" + std::to_string(index));
}

}  // namespace

// Days are compared as whole day numbers, so a new year does not break the run. With a last claim
// of index 2 on day 100, day 101 offers index 3, day 102 offers index 0, and day 100 or earlier
// shows index 2 as claimed.
SignWnd::Offer SignWnd::ChooseDay(const std::optional<LastClaim>& last, int32_t today) {
    if (!last) {
        return {0, false};
    }
    if (today <= last->dayNumber) {
        return {last->index, true};
    }
    if (today == last->dayNumber + 1) {
        // The remainder wraps the week: after index 6, (6 + 1) % 7 gives 0.
        return {(last->index + 1) % kDays, false};
    }
    return {0, false};
}

// Prefers the full day number and falls back to the day of the year only when the former is
// missing. A stamp or index out of range counts as no claim at all, so ChooseDay starts again at
// index 0.
std::optional<SignWnd::LastClaim> SignWnd::SavedClaim(const LocalDay& today) {
    const int32_t dayOfYear = PlayerPrefsMgr::GetInt(kDayKey, kNoDay);
    int32_t dayNumber = PlayerPrefsMgr::GetInt(kDayNumberKey, kNoDay);
    if (dayNumber == kNoDay) {
        if (dayOfYear == kNoDay) {
            return std::nullopt;
        }
        if (dayOfYear < 1 || dayOfYear > 366) {
            engine::Log::Warning("SignWnd: the last sign-in day " + std::to_string(dayOfYear) +
                                 " is no day of the year; the sign-in starts at day 1");
            return std::nullopt;
        }
        // With today as day 10 of the year and day number 20000, a saved 9 gives 20000 - (10 - 9)
        // = 19999, which is yesterday, so the run goes on.
        dayNumber = LocalDay::LatestWithDayOfYear(today, dayOfYear);
    }
    int32_t index = PlayerPrefsMgr::GetInt(kIndexKey, 0);
    if (index < 0 || index >= kDays) {
        engine::Log::Warning("SignWnd: the last sign-in index " + std::to_string(index) +
                             " is out of 0..6; the sign-in starts at day 1");
        return std::nullopt;
    }
    return LastClaim{index, dayNumber};
}

void SignWnd::OnOpen() {
    auto com = Component();
    watchedVideo_ = false;
    video_.Reset();
    claiming_ = false;
    // Settled before anything can be claimed, since a new claim's promise would replace the older
    // debt.
    Owed().Pay();
    const Offer offer = ChooseDay(SavedClaim(LocalDay::Now()), LocalDay::Now().dayNumber);
    todayIndex_ = offer.index;
    claimed_ = offer.claimed;
    if (auto claim = com->GetChild("_ClaimBtn")) {
        claim->OnClick().Add([this](EventContext&) { Claim(false); });
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
}

// Draws everything from todayIndex_ and claimed_, so both must be set before it runs. It can be
// repeated at will, as it only sets texts, icons and pages and adds no click handlers.
void SignWnd::ShowDays() {
    auto com = Component();
    if (auto desc = com->GetChild("_Desclab")) {
        core::SetMText(*desc, "错过一天将重置礼物进度");
    }
    for (int32_t i = 0; i < kDays; ++i) {
        auto item = Item(*com, i);
        if (item == nullptr) {
            engine::Log::Warning("SignWnd: no \"item" + std::to_string(i) + "\" to show day " +
                                 std::to_string(i + 1));
            continue;
        }
        const size_t day = static_cast<size_t>(i);
        if (auto label = item->GetChild("_DayLabel")) {
            if (i == todayIndex_) {
                core::SetMText(*label, "今日");
            } else {
                core::MTextFormat(*label, "第{0}天", i + 1);
            }
        }
        if (auto amount = item->GetChild("_ItemNumLabel")) {
            amount->SetText("+" + std::to_string(dayAmounts[day]));
        }
        if (auto icon = item->GetChild("icon")) {
            icon->SetIcon(dayKinds[day] == kCoinKind ? kCoinIcon : kItemIcon);
        }
        if (engine::ui::Controller* select = item->GetController("_SelectItem")) {
            // Days before the offered one show as claimed. With todayIndex_ at 2 and nothing
            // claimed yet, items 0 and 1 are claimed, 2 is today and 3 to 6 are waiting.
            const bool done = i < todayIndex_ || (i == todayIndex_ && claimed_);
            select->SetSelectedIndex(done ? kItemClaimed : (i == todayIndex_ ? kItemToday : kItemWaiting));
        }
    }
    if (engine::ui::Controller* dayNum = com->GetController("_DayNum")) {
        dayNum->SetSelectedIndex(todayIndex_);
    }
    if (auto claim = com->GetChild("_ClaimBtn")) {
        core::SetMText(*claim, claimed_ ? "已领取" : "领取");
        claim->SetEnabled(!claimed_);
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        core::MTextFormat(*video, "领取 x{0}", kVideoFactor);
        video->SetVisible(!claimed_);
    }
}

void SignWnd::OnLanguageChanged() {
    if (Component() == nullptr) {
        return;
    }
    SetTitle("每日礼包");
    ShowDays();
}

void SignWnd::OnTick(float /*deltaMs*/) {
    video_.Refresh(*this, !claimed_ && !claiming_);
}

void SignWnd::OnVideoClick() {
    video_.Ask(
        *this, [this] { Claim(true); }, !claimed_ && !claiming_);
}

// Both the plain button and a watched video end here, so the guard lets just one of them through:
// whichever comes second finds claimed_ set.
void SignWnd::Claim(bool watchedVideo) {
    auto com = Component();
    if (com == nullptr || claimed_ || claiming_ || IsClosing()) {
        return;
    }
    claiming_ = true;
    claimed_ = true;
    watchedVideo_ = watchedVideo;
    const size_t day = static_cast<size_t>(todayIndex_);
    const bool coins = dayKinds[day] == kCoinKind;
    // Index 1 after a video gives 100 * 2 = 200 coins. Index 2 gives 1 * 2 = 2, but its kind is
    // not coins, so 0 is promised and Pay does nothing.
    const int32_t amount = dayAmounts[day] * (watchedVideo ? kVideoFactor : 1);
    Occlude();
    // The claim in one batch: the day, the index and the coins owed.
    const LocalDay today = LocalDay::Now();
    PlayerPrefsMgr::SetInt(kDayKey, today.dayOfYear);
    PlayerPrefsMgr::SetInt(kDayNumberKey, today.dayNumber);
    PlayerPrefsMgr::SetInt(kIndexKey, todayIndex_);
    // An item of another game is shown flying but not granted here.
    Owed().Promise(coins ? amount : 0);
    // The flight starts at the middle of the day's icon; without such an icon it starts at the
    // coin icon, where it also ends.
    glm::vec2 from = CoinIconPos();
    auto item = Item(*com, todayIndex_);
    auto icon = item != nullptr ? item->GetChild("icon") : nullptr;
    if (icon != nullptr) {
        from = icon->LocalToGlobal(icon->Size() * 0.5f);
    }
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<GComponent> asked = com;
    const bool flying = FlyRewardIcons(*this, from, coins ? "" : kItemIcon, [this, alive, asked] {
        Owed().Pay();
        // Paying above needs no window, but Landed does, and it may only close the opening that
        // made the claim.
        if (!alive.expired() && !asked.expired() && asked.lock() == Component()) {
            Landed();
        }
    });
    if (!flying) {
        Owed().Pay();
        Landed();
    }
}

void SignWnd::Landed() {
    Unocclude();
    claiming_ = false;
    Close();
}

void SignWnd::OnDestroyed() {
    // Covers a window that goes while icons are still flying; the later landing then finds no debt
    // and pays nothing.
    Owed().Pay();
}

}  // namespace features
