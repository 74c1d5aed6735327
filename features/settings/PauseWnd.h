#pragma once

#include <cstdint>
#include <string>

#include "core/ui/BaseWindow.h"

namespace engine::ui {
class GButton;
}

namespace features {

enum class PauseChoice : uint8_t { None = 0, Restart = 1, Home = 2 };

// The window the game core opens when it pauses: continue, restart and home, with
// the music, sound and vibration switches. What was chosen takes effect once the
// window is gone: continue resumes the game; restart and home first show an
// interstitial and act when it reports back, whatever its result.
class PauseWnd : public core::BaseWindow {
public:
    PauseChoice choice = PauseChoice::None;

    std::string PackageName() const override { return "Pourly"; }
    std::string ComponentName() const override { return "PauseWnd"; }
    // A large banner at the top and one at the bottom.
    uint8_t AdsPos() const override { return 6; }
    void OnLanguageChanged() override;

protected:
    // In this order; a subclass may replace any step.
    void OnOpen() override;
    void OnShown() override;
    void OnDestroyed() override;

    virtual void WireContinue();
    virtual void WireMusic();
    virtual void WireSound();
    virtual void WirePhb();
    virtual void WireRestart();
    virtual void WireHome();
    virtual void WireVibration();

    // What restart and home do once the interstitial reported back.
    virtual void RestartAction();
    virtual void HomeAction();

    std::shared_ptr<engine::ui::GButton> Button(const char* name) const;
    // Sets the choice, then closes: a window without an exit animation is destroyed
    // inside Close() and reads the choice there.
    void Choose(PauseChoice c);
};

}  // namespace features
