#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"
#include "features/reward/CoinSparkles.h"
#include "features/reward/PendingReward.h"
#include "features/reward/RewardVideo.h"

namespace features {

// The online gift, offered every ten minutes of play by the online-gift buttons: the
// base reward, or three times it after a rewarded video. Every way of closing (the
// receive button, the close button, a finished video) flies the coins in and pays, so
// an opened gift always pays at least the base reward. It is owed from the moment
// the window opens: the button has already started the next ten minutes, and a
// restart with the window open or the coins in the air pays it at the next start.
class OnlineRewardWnd : public core::BaseWindow {
public:
    static constexpr int32_t kBaseReward = 40;
    static constexpr int32_t kVideoMultiplier = 3;
    static constexpr const char* kOwedKey = "OnlineRewardWnd.Owed";
    static constexpr const char* kSource = "在线奖励=>";
    static constexpr const char* kRewardClip = "通用-奖励";
    // How long the exit waits for the coins at most before it pays and goes anyway.
    static constexpr float kLandingWaitSeconds = 4.0f;

    explicit OnlineRewardWnd(int32_t baseReward = kBaseReward);

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "OnlineRewardWnd"; }
    // The texts by key, on opening and when the language changes.
    void OnLanguageChanged() override;

    int32_t BaseReward() const { return baseReward_; }
    // 1, or 3 once a video was watched to the end.
    int32_t Multiplier() const { return multiplier_; }
    static PendingReward Owed() { return PendingReward(kOwedKey, kSource); }
    const CoinSparkles& Sparkles() const { return sparkles_; }

protected:
    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnBeforeClose() override;
    void OnDestroyed() override;

private:
    void OnVideoClick();

    int32_t baseReward_;
    int32_t multiplier_ = 1;
    RewardVideo video_;
    CoinSparkles sparkles_;
    // Dies with the window object: late callbacks check it before touching the window.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace features
