#pragma once

#include <string>

#include "core/ui/BaseWindow.h"

namespace features {

// Asks before quitting: yes shows an interstitial and then quits; no closes the
// window, which also shows an interstitial as it goes.
class ExitWnd : public core::BaseWindow {
public:
    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "ExitWnd"; }
    uint8_t AdsPos() const override { return 6; }
    bool BlankCloses() const override { return true; }
    void OnLanguageChanged() override;

    // Whether yes was chosen (the app is asked to quit once the interstitial reported back).
    bool QuitChosen() const { return quitChosen_; }

protected:
    void OnOpen() override;
    void OnDestroyed() override;

private:
    bool quitChosen_ = false;
};

}  // namespace features
