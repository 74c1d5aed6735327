#pragma once

#include <cstdint>
#include <string>

#include "core/ui/BaseWindow.h"

namespace features {

// The "continue" screen put up after a long idle spell: game time stands still
// while it is shown (a level's clock and motions wait for the player) and runs
// again when it goes; an interstitial is asked for as it goes. Each opening builds
// it anew, so each one freezes the time again.
class StopWnd : public core::BaseWindow {
public:
    static constexpr uint8_t kAdsPos = 6;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "StopWnd"; }
    uint8_t AdsPos() const override { return kAdsPos; }
    bool BlankCloses() const override { return false; }
    void OnLanguageChanged() override;

protected:
    void OnOpen() override;
    void OnDestroyed() override;
};

}  // namespace features
