#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/time/ScopedTimer.h"

namespace game {

// After a won level from level 15 on: half the level's stars drop into the piggy
// bank as coins. The bar fills, five coins drop one after another, and a second
// after the last the window closes; its close action (the win window) runs once it
// is gone.
class PigOverWnd : public core::BaseWindow {
public:
    static constexpr const char* kDropSound = "3DTRX_结束金猪";
    static constexpr const char* kDropTransition = "DropCoin";
    static constexpr int32_t kDrops = 5;
    static constexpr float kFillDelaySeconds = 1.0f;
    static constexpr float kFillSeconds = 2.0f;
    static constexpr float kCloseAfterDropsSeconds = 1.0f;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "PigOverWnd"; }
    uint8_t AdsPos() const override { return 4; }

    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }

    int32_t DropsLeft() const { return dropsLeft_; }
    bool Filling() const { return filling_; }

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void Fill();

    std::function<void()> closeAction_;
    engine::ScopedTimer fill_;
    engine::ScopedTimer close_;
    int32_t dropsLeft_ = kDrops;
    bool filling_ = false;
};

}  // namespace game
