#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"
#include "features/reward/CoinSparkles.h"
#include "features/reward/PendingReward.h"

namespace features {

// Free coins for one rewarded video: the window shows what a video pays now (90, then
// 5 more for each video watched since the ads last reset their count, at most 110) and
// pays exactly that once the video is over and the coins have flown in. Closing
// without a video pays nothing; without a video to show, its button stays grey and
// the window is closed as any other. A watched video is owed at once, so a restart
// while the coins fly pays it at the next start.
class FreeCoinsWnd : public core::BaseWindow {
public:
    static constexpr const char* kOwedKey = "FreeCoinsWnd.Owed";
    static constexpr const char* kSource = "免费金币:";

    // The count of rewarded videos watched, which sets the reward; none is known
    // until the ads report theirs, and then the first reward is offered.
    using WatchedCount = std::function<int32_t()>;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "FreeCoinsWnd"; }
    bool Batching() const override { return false; }
    // The texts by key, on opening and when the language changes.
    void OnLanguageChanged() override;

    void SetWatchedCount(WatchedCount count) { watchedCount_ = std::move(count); }
    // The coins this opening shows and pays.
    int32_t Reward() const { return reward_; }
    static PendingReward Owed() { return PendingReward(kOwedKey, kSource); }
    const CoinSparkles& Sparkles() const { return sparkles_; }

protected:
    void OnOpen() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void OnVideoClick();
    void Watched(int32_t coins);

    WatchedCount watchedCount_;
    int32_t reward_ = 0;
    // From the click until the video is over, or the coins have landed.
    bool busy_ = false;
    CoinSparkles sparkles_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace features
