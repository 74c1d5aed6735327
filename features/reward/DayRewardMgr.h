#pragma once

#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"
#include "features/reward/DayRewardWnd.h"
#include "features/reward/FreeCoinsWnd.h"
#include "features/reward/OnlineRewardWnd.h"
#include "features/reward/SignWnd.h"

namespace features {

// The free-coin windows: the online gift, the daily gift, the seven-day sign-in and
// the free-coins offer, each made on its first opening and kept. At its start it pays
// what a window still owed when the app stopped (coins that were in the air).
class DayRewardMgr : public core::MsgHandler, public core::IManager {
public:
    DayRewardMgr();
    ~DayRewardMgr() override;
    void Init() override;

    OnlineRewardWnd* OnlineReward() const { return online_.get(); }
    DayRewardWnd* DayReward() const { return day_.get(); }
    SignWnd* Sign() const { return sign_.get(); }
    FreeCoinsWnd* FreeCoins() const { return free_.get(); }

private:
    void OpenDayReward();

    std::unique_ptr<OnlineRewardWnd> online_;
    std::unique_ptr<DayRewardWnd> day_;
    std::unique_ptr<SignWnd> sign_;
    std::unique_ptr<FreeCoinsWnd> free_;
};

}  // namespace features
