#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/app/IManager.h"
#include "core/bus/MsgHandler.h"

namespace features {

class ShopWnd;

// The wallet: the one copy of the coin balance. Everyone else reads, spends and
// adds coins by message and hears of changes through RefashCoin. It also notes the
// day and hour of the very first launch on this device, and opens, hides and closes
// the shop.
class CoinMgr : public core::MsgHandler, public core::IManager {
public:
    static constexpr int32_t kStartCoins = 100;
    static constexpr const char* kCoinKey = "ZoCoin";
    static constexpr const char* kFirstLoginKey = "FirstLoginGame";

    CoinMgr();
    ~CoinMgr() override;
    void Init() override;

    int32_t Coins() const { return coins_; }
    // The shop as the wallet knows it: null before its first open and after CloseShop.
    ShopWnd* Shop() const { return shop_.get(); }

    // The coins one rewarded video pays, after adsWatched videos since the ads
    // manager last reset its count: 90, then 5 more a video, at most 110.
    static int32_t VideoCoinReward(int32_t adsWatched);
    // The same for the videos the ads manager counts now (AdsWatchedCount).
    static int32_t VideoCoinReward();
    // The ads manager's count of rewarded videos watched since it last reset it; the
    // ads manager's side installs it. Without one no video was ever watched: 0.
    static int32_t AdsWatchedCount();
    inline static std::function<int32_t()> adsWatchedCount;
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
    void OpenShop(core::IMsg& msg);
    void CloseShop();
    static bool FreeCoinsOpen();

    int32_t coins_ = kStartCoins;
    std::unique_ptr<ShopWnd> shop_;
    // A shop forgotten by CloseShop while its exit plays; it goes once closed.
    std::unique_ptr<ShopWnd> closingShop_;
};

}  // namespace features
