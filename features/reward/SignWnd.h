#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/BaseWindow.h"
#include "features/reward/LocalDay.h"
#include "features/reward/PendingReward.h"
#include "features/reward/RewardVideo.h"

namespace features {

// The seven-day sign-in: one gift a local day, day 1 to day 7, the plain amount or
// twice it after a rewarded video. Days 3 and 5 give an item of another game (its icon
// flies, no coins are paid).
//
// Which day is offered (todayIndex, 0 for day 1), from the day of the last claim L
// and its index, and today T, both as whole local days:
//   - never claimed:           day 1;
//   - T == L + 1 (yesterday):  the day after the last one; after day 7 comes day 1,
//                              a new week;
//   - T > L + 1 (a missed day): day 1 again, as the window says;
//   - T <= L (claimed today, or the clock was set back): the last claimed day is
//     shown as claimed and nothing can be claimed until a later day than L.
// So a claim is once per local day, and setting the clock back never pays twice:
// the claims stay on the later day until the clock passes it again. The claim is
// stamped (also "_SignDay", the day of the year, which is all an older save holds:
// it is then taken as the latest such day up to today) and its coins are owed at
// once, in one batch of the save; they are paid when the icons have flown in, or at
// the next start should the app stop while they fly.
class SignWnd : public core::BaseWindow {
public:
    static constexpr int32_t kDays = 7;
    static constexpr std::array<int32_t, kDays> dayAmounts{80, 100, 1, 120, 1, 120, 300};
    static constexpr std::array<int32_t, kDays> dayKinds{0, 0, 1, 0, 1, 0, 0};
    static constexpr int32_t kCoinKind = 0;
    static constexpr int32_t kVideoFactor = 2;
    static constexpr const char* kIndexKey = "_DayIndex";
    static constexpr const char* kDayKey = "_SignDay";
    static constexpr const char* kDayNumberKey = "SignWnd.DayNumber";
    static constexpr const char* kOwedKey = "SignWnd.Owed";
    static constexpr const char* kSource = "签到:";
    static constexpr const char* kCoinIcon = "ui://Brella/icon_coin";
    static constexpr const char* kItemIcon = "ui://Brella/icon_star";
    // Pages of an item's "_SelectItem".
    static constexpr int32_t kItemWaiting = 0;
    static constexpr int32_t kItemToday = 1;
    static constexpr int32_t kItemClaimed = 2;

    struct LastClaim {
        int32_t index = 0;
        int32_t dayNumber = 0;
    };
    struct Offer {
        int32_t index = 0;
        // Today's gift is taken already: nothing to claim.
        bool claimed = false;
    };
    // The rule of the class comment.
    static Offer ChooseDay(const std::optional<LastClaim>& last, int32_t today);
    // The last claim as saved, seen from today.
    static std::optional<LastClaim> SavedClaim(const LocalDay& today);
    static PendingReward Owed() { return PendingReward(kOwedKey, kSource); }

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "SignWnd"; }
    // The title, the days and the buttons, on opening and when the language changes.
    void OnLanguageChanged() override;

    int32_t TodayIndex() const { return todayIndex_; }
    bool ClaimedToday() const { return claimed_; }
    bool WatchedVideo() const { return watchedVideo_; }

protected:
    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void Claim(bool watchedVideo);
    void OnVideoClick();
    void ShowDays();
    void Landed();

    int32_t todayIndex_ = 0;
    bool claimed_ = false;
    bool claiming_ = false;
    bool watchedVideo_ = false;
    RewardVideo video_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace features
