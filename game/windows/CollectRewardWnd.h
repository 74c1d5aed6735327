#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/windows/GiftWnd.h"

namespace game {

// The reward of a completed daily collection: 100 coins (200 after a video), the
// lives refilled and two hours of the life bonus. Closing it claims it; the main
// window follows.
class CollectRewardWnd : public GiftWnd {
public:
    static constexpr int32_t baseCoins = 100;
    static constexpr int32_t kVideoMultiplier = 2;

    std::string ComponentName() const override { return "CollectRewardWnd"; }
    int32_t BaseCoins() const override { return baseCoins; }
    int32_t VideoMultiplier() const override { return kVideoMultiplier; }

protected:
    std::string_view TitleKey() const override { return "奖励[大]"; }
    bool HasSparkles() const override { return true; }
    void Claim() override;
    void Pay(int32_t coins) override;
    void AfterPay() override;
};

}  // namespace game
