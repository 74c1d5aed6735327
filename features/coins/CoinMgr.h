#pragma once

#include <cstdint>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace features {

// The wallet: the one copy of the coin balance. Everyone else reads, spends and
// adds coins by message and hears of changes through RefashCoin. It also notes the
// day and hour of the very first launch on this device.
class CoinMgr : public core::MsgHandler, public core::IManager {
public:
    static constexpr int32_t kStartCoins = 100;
    static constexpr const char* kCoinKey = "ZoCoin";
    static constexpr const char* kFirstLoginKey = "FirstLoginGame";

    CoinMgr();
    ~CoinMgr() override;
    void Init() override;

    int32_t Coins() const { return coins_; }

    // The coins one rewarded video pays, after adsWatched videos since the ads
    // manager last reset its count: 90, then 5 more a video, at most 110.
    static int32_t VideoCoinReward(int32_t adsWatched);
    // False only in the first launch, on its day, within two hours of its hour.
    static bool IsPastFirstSession();
    // The same rule for a given day of the year and hour.
    static bool IsPastFirstSession(int32_t dayOfYear, int32_t hour);

    // Day of the year (1..366) and hour of the first launch; both 0 in every later launch.
    inline static int32_t firstLoginDay = 0;
    inline static int32_t firstLoginHour = 0;
    static void ResetForTests();

private:
    bool Spend(int32_t amount);
    void Add(int32_t amount);
    void Store();

    int32_t coins_ = kStartCoins;
};

}  // namespace features
