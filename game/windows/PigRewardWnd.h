#pragma once

#include <cstdint>
#include <string>

#include "core/ui/BaseWindow.h"

namespace game {

// Breaks a full piggy bank for two rewarded videos: the first counts, the second
// pays 500 coins (whatever the bank holds) and empties it. The count of videos
// watched survives closing the window and restarting the game.
class PigRewardWnd : public core::BaseWindow {
public:
    // In the engine's store itself, outside the preference cache.
    static constexpr const char* kViewsKey = "PigRewardCoinNum";
    static constexpr int32_t adReward = 500;
    static constexpr int32_t kViewsNeeded = 2;
    static constexpr const char* kOpenSound = "通用-奖励";
    static constexpr int32_t kCoinFlightCount = 8;
    static constexpr float kCoinFlightScale = 1.6f;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "PigRewardWnd"; }
    uint8_t AdsPos() const override { return 4; }

    int32_t Views() const { return views_; }

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;

private:
    void OnVideoClick();
    void OnVideoWatched();
    void Pay();
    void UpdateTexts();
    static int32_t ReadViews();

    int32_t views_ = 0;
};

}  // namespace game
