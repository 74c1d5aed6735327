#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/time/CountdownText.h"
#include "core/ui/BaseWindow.h"

namespace game {

// Shows the lives and the time to the next free one, and sells five lives for
// coins (above the usual five too) or one for a rewarded video. It stays open
// after a purchase; the player closes it. A video watched to the end pays its
// life even when the window went meanwhile; then it touches no window.
class ClaimLifeWnd : public core::BaseWindow {
public:
    static constexpr int32_t kBundle = 5;
    // The shop's page that sells coins.
    static constexpr int32_t kShopCoinPage = 1;
    static constexpr const char* kFullText = "00:00";

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "ClaimLifeWnd"; }
    uint8_t AdsPos() const override { return 4; }

    // The life count anew (the lives changed while the window is open).
    void RefreshLives();

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnTick(float deltaMs) override;

private:
    void OnBuyClick();
    void OnVideoClick();
    void PlayShow();

    core::CountdownText countdown_;
    // Dies with the window object: a late answer checks it before touching the window.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
