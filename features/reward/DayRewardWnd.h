#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"
#include "features/reward/LocalDay.h"
#include "features/reward/PendingReward.h"
#include "features/reward/RewardVideo.h"

namespace features {

// The daily gift: once per local day, the next of 50, 60, 70 coins (200, 240, 280
// after a rewarded video), cycling over the days it is claimed, consecutive or not.
// Every way of closing claims it. The claim is stamped, counted and owed at once,
// in one batch of the save; the coins are paid when they have flown in (or at the
// next start, should the app stop while they fly).
//
// Once per day: the gift is offered again only on a later day than the last claim
// (by whole local days, kDayNumberKey). A clock set back to an earlier day offers
// nothing until the clock passes the day of the last claim again; a save that holds
// only the day of the year of its claim ("_DayTime") offers the gift on any other
// day of the year.
class DayRewardWnd : public core::BaseWindow {
public:
    static constexpr std::array<int32_t, 3> claimAmounts{50, 60, 70};
    static constexpr std::array<int32_t, 3> videoAmounts{200, 240, 280};
    static constexpr const char* kDayKey = "DayRewardWnd._DayTime";
    static constexpr const char* kCountKey = "DayRewardWnd.Key";
    static constexpr const char* kDayNumberKey = "DayRewardWnd.DayNumber";
    static constexpr const char* kOwedKey = "DayRewardWnd.Owed";
    static constexpr const char* kSource = "每天奖励：";
    static constexpr const char* kRewardClip = "通用-奖励";
    static constexpr float kLandingWaitSeconds = 4.0f;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "DayRewardWnd"; }
    // The texts by key, on opening and when the language changes.
    void OnLanguageChanged() override;

    // Whether today's gift has been claimed (see the class comment).
    static bool ClaimedOn(const LocalDay& today);
    static PendingReward Owed() { return PendingReward(kOwedKey, kSource); }

    int32_t ClaimCount() const { return claimCount_; }
    bool WatchedVideo() const { return watchedVideo_; }
    // The gift this opening offers, plain or after a video.
    int32_t Gift() const;

protected:
    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnBeforeClose() override;
    void OnDestroyed() override;

private:
    void OnVideoClick();
    size_t Slot() const { return static_cast<size_t>(claimCount_ % 3); }

    int32_t claimCount_ = 0;
    bool watchedVideo_ = false;
    RewardVideo video_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace features
