/*
 * Offers the daily gift and claims it on closing. OnOpen() reads the claim count, whose remainder
 * by three picks the amounts; a finished video raises the gift and closes the window.
 * OnBeforeClose() saves the claim, promises the coins and starts their flight, and the landing
 * pays them. Several paths can call Pay() for one claim, so a promise must be paid out just once.
 */
#include "features/reward/DayRewardWnd.h"

#include <limits>
#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "features/reward/RewardFlight.h"
#include "game/windows/AdRequests.h"

namespace features {

using core::PlayerPrefsMgr;
using engine::ui::EventContext;
using engine::ui::GComponent;

namespace {

// The lowest int32_t marks a missing day number, so that 0 remains usable as a real day.
constexpr int32_t kNoDay = std::numeric_limits<int32_t>::min();

}  // namespace

bool DayRewardWnd::ClaimedOn(const LocalDay& today) {
    const int32_t lastDay = PlayerPrefsMgr::GetInt(kDayNumberKey, kNoDay);
    if (lastDay != kNoDay) {
        // With a last claim on day 20000, days 19999 and 20000 count as claimed and day 20001 does
        // not.
        return today.dayNumber <= lastDay;
    }
    const int32_t dayOfYear = PlayerPrefsMgr::GetInt(kDayKey, 0);
    return dayOfYear != 0 && dayOfYear == today.dayOfYear;
}

// A claim count of 4 gives slot 1: 60 coins, or 240 after the video.
int32_t DayRewardWnd::Gift() const {
    return (watchedVideo_ ? videoAmounts : claimAmounts)[Slot()];
}

void DayRewardWnd::OnOpen() {
    auto com = Component();
    claimCount_ = PlayerPrefsMgr::GetInt(kCountKey, 0);
    if (claimCount_ < 0) {
        engine::Log::Warning("DayRewardWnd: a claim count of " + std::to_string(claimCount_) +
                             " is not a count; the gifts start again at the first");
        // A negative count would give a negative remainder, which Slot() would turn into an index
        // far outside the arrays.
        claimCount_ = 0;
    }
    watchedVideo_ = false;
    video_.Reset();
    // Settles a promise left from an earlier closing before this opening can make a new one.
    Owed().Pay();
    const size_t i = Slot();
    if (auto amount = com->GetChild("_DescLabel2")) {
        amount->SetText(std::to_string(claimAmounts[i]));
    }
    if (auto video = com->GetChild("_LookAdsBtn")) {
        video->SetText(std::to_string(videoAmounts[i]));
        video->OnClick().Add([this](EventContext&) { OnVideoClick(); });
    }
    if (auto claim = com->GetChild("_ClaimBtn")) {
        claim->SetText(std::to_string(claimAmounts[i]));
        claim->OnClick().Add([this](EventContext&) { Close(); });
    }
    core::MsgSender::PlayClipSound(kRewardClip);
}

void DayRewardWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SetTitle("每日礼包");
    if (auto free = com->GetChild("_DescLabel3")) {
        core::SetMText(*free, "免费钻石！");
    }
    if (auto tomorrow = com->GetChild("_DescLabel")) {
        // After the biggest gift the cycle starts again at the smallest.
        const size_t i = Slot();
        if (i == 2) {
            core::SetMText(*tomorrow, "明天超级大奖励");
        } else {
            // Slot 0 announces 60 and slot 1 announces 70, tomorrow's plain amounts.
            core::MTextFormat(*tomorrow, "明天可领{0}金币", claimAmounts[(i + 1) % 3]);
        }
    }
}

void DayRewardWnd::OnTick(float /*deltaMs*/) {
    video_.Refresh(*this);
}

void DayRewardWnd::OnVideoClick() {
    video_.Ask(*this, [this] {
        // Once closing has begun the gift is already promised, so a late video answer must not
        // change it. Otherwise the flag is set before Close(), because OnBeforeClose() reads it
        // through Gift().
        if (!IsClosing()) {
            watchedVideo_ = true;
            Close();
        }
    });
}

void DayRewardWnd::OnBeforeClose() {
    core::MsgSender::PlayClipSound(kRewardClip);
    // The claim in one batch: the day, the count and the coins owed.
    const LocalDay today = LocalDay::Now();
    PlayerPrefsMgr::SetInt(kDayKey, today.dayOfYear);
    PlayerPrefsMgr::SetInt(kDayNumberKey, today.dayNumber);
    // At the top of the range the count steps back by two: the same place in the cycle, no overflow.
    const bool full = claimCount_ == std::numeric_limits<int32_t>::max();
    // Only the saved count moves on; claimCount_ stays, so Gift() below still gives this opening's
    // amount. At 2147483647, slot 1, the saved value becomes 2147483645, slot 2, as one more claim
    // would give.
    PlayerPrefsMgr::SetInt(kCountKey, full ? claimCount_ - 2 : claimCount_ + 1);
    Owed().Promise(Gift());
    std::weak_ptr<int> alive = alive_;
    const bool flying = FlyRewardIcons(*this, core::AppParam::offxy, "", [this, alive] {
        // Paying needs no window and so comes before the alive check; only the exit depends on the
        // window.
        Owed().Pay();
        if (!alive.expired()) {
            DelayExit(0.0f);
        }
    });
    if (!flying) {
        Owed().Pay();
        return;
    }
    // Holds the window open for up to four seconds while the icons fly; their landing asks for the
    // exit at once.
    DelayExit(kLandingWaitSeconds);
}

void DayRewardWnd::OnDestroyed() {
    // Covers a window destroyed before its icons have landed.
    Owed().Pay();
}

}  // namespace features
