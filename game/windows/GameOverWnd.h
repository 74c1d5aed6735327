#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"

namespace engine::ui {
class GTweener;
}

namespace game {

// The win window: the next level, a lucky wheel whose pointer sweeps five segments
// (a rewarded video pays the coins of the segment it stops on), and the level gift
// bar. Once it is gone the level counts as completed; after level 6 and every later
// one an interstitial comes first, then home or the next level.
class GameOverWnd : public core::BaseWindow {
public:
    struct Segment {
        float from;
        float to;
        int32_t coins;
    };
    // Ends inclusive, the first match wins: a shared edge belongs to the lower segment.
    static constexpr std::array<Segment, 5> kSegments{{
        {0.0f, 99.0f, 80},
        {99.0f, 180.0f, 120},
        {180.0f, 238.0f, 160},
        {238.0f, 320.0f, 120},
        {320.0f, 417.0f, 80},
    }};
    static constexpr float kPointerEnd = 417.0f;
    static constexpr float kPointerSeconds = 2.0f;
    static constexpr int32_t kGiftMax = 10;
    static constexpr float kGiftSeconds = 0.5f;
    // Completing this level or a later one asks for an interstitial first (level 5
    // leads straight on to level 6; level 6 to 7 after an interstitial).
    static constexpr int32_t kInterstitialFromLevel = 6;
    static constexpr int32_t kCoinFlightCount = 8;

    // The segment of a pointer position, or -1 outside the wheel.
    static int32_t SegmentAt(float x);

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "GameOverWnd"; }
    uint8_t AdsPos() const override { return 4; }

    void SetNextAction(std::function<void()> action) { nextAction_ = std::move(action); }

    bool HomePressed() const { return homePressed_; }
    int32_t Reward() const { return reward_; }
    // The segment lit now, -1 before the pointer first moved.
    int32_t LitSegment() const { return lit_; }
    // Moves the pointer to x as a step of its sweep would.
    void PointerAt(float x);

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void OnWheelVideo(bool watched);

    std::function<void()> nextAction_;
    std::shared_ptr<engine::ui::GTweener> wheel_;
    bool homePressed_ = false;
    int32_t reward_ = 0;
    int32_t lit_ = -1;
};

}  // namespace game
