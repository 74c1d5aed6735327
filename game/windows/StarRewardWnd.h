#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/windows/GiftWnd.h"

namespace game {

// The star chest, opened for 1500 stars: 30 coins, 120 after a video. Closing it
// claims it (the stars are spent); the main window follows once it is gone.
class StarRewardWnd : public GiftWnd {
public:
    static constexpr int32_t baseCoins = 30;
    static constexpr int32_t kVideoMultiplier = 4;

    std::string ComponentName() const override { return "StarRewardWnd"; }
    int32_t BaseCoins() const override { return baseCoins; }
    int32_t VideoMultiplier() const override { return kVideoMultiplier; }

protected:
    std::string_view TitleKey() const override { return "奖励[大]"; }
    bool HasSparkles() const override { return true; }
    void Claim() override;
    void Pay(int32_t coins) override;
    void OnDestroyed() override;
};

}  // namespace game
