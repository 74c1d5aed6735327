#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/windows/GiftWnd.h"

namespace game {

// The gift of every ten won levels: 50 coins, 150 after a video. Closing it claims
// it and takes ten off the level gift count.
class LevelRewardWnd : public GiftWnd {
public:
    static constexpr int32_t baseCoins = 50;
    static constexpr int32_t kVideoMultiplier = 3;

    std::string ComponentName() const override { return "LevelRewardWnd"; }
    int32_t BaseCoins() const override { return baseCoins; }
    int32_t VideoMultiplier() const override { return kVideoMultiplier; }

protected:
    std::string_view TitleKey() const override { return "关卡礼包"; }
    bool HasSparkles() const override { return true; }
    void Claim() override;
    void Pay(int32_t coins) override;
};

}  // namespace game
