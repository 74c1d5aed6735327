#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/BaseWindow.h"
#include "services/fx/EffectInstance.h"

namespace game {

// What the three gift windows share: a base amount of coins claimed however the
// window is closed, a rewarded video that multiplies it and closes the window, the
// coins flying into the window's counter before they are credited, and sparkles
// over the coin. Each gift says its title, amounts and what claiming it does.
class GiftWnd : public core::BaseWindow {
public:
    static constexpr const char* kOpenSound = "通用-奖励";
    static constexpr const char* kSparkleEffect = "通用-金币上闪烁星星";
    static constexpr int32_t kCoinFlightCount = 8;
    static constexpr float kCoinFlightScale = 1.6f;
    // Longest wait for a coin flight's end before the window goes anyway.
    static constexpr float kFlightHoldSeconds = 6.0f;

    std::string PackageName() const override { return "Brella"; }
    uint8_t AdsPos() const override { return 4; }

    int32_t Multiplier() const { return multiplier_; }
    // Coins of a claim without the video, and the multiplier the video gives.
    virtual int32_t BaseCoins() const = 0;
    virtual int32_t VideoMultiplier() const = 0;
    // Whether both sparkles stand in their graphs.
    bool SparklesShown() const;

protected:
    virtual std::string_view TitleKey() const = 0;
    // What claiming does before the coins fly (the gift is used up), and the payment after.
    virtual void Claim() = 0;
    virtual void Pay(int32_t coins) = 0;
    // After the payment, with the exit under way.
    virtual void AfterPay() {}
    // The video button's label: "x" and the coins it pays.
    virtual std::string VideoLabel() const { return "x" + std::to_string(BaseCoins() * VideoMultiplier()); }
    virtual bool HasSparkles() const { return false; }

    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnBeforeClose() override;
    void OnDestroyed() override;

private:
    void OnVideoClick();
    void ShowSparkles();
    void HideSparkles();
    void PayAndGo(int32_t coins);

    std::array<services::EffectInstance, 2> sparkles_;
    int32_t multiplier_ = 1;
};

// Starts the coin flight from the middle of the screen to the window's coin icon and
// runs landed when it ends; without anyone to fly coins it runs landed at once.
void FlyCoinsThen(core::BaseWindow& window, int32_t count, float scale, std::function<void()> landed);

}  // namespace game
