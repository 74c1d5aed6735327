#pragma once

#include "features/settings/PauseWnd.h"

namespace features {

// The game's own pause window: without the music and leaderboard buttons; restart
// starts the level again, home leaves the level for the home screen. Until the home
// screen exists, its settings button ("_SettingBtn") opens the settings window from
// here, so that the language can be changed during a level.
class Voxa3DPauseWnd : public PauseWnd {
public:
    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "Voxa3DPauseWnd"; }
    // The title and the labels of its buttons.
    void OnLanguageChanged() override;

protected:
    void OnOpen() override;
    // The settings window opened from here switches sound and vibration too: the two
    // switches below it follow the states every frame.
    void OnTick(float deltaMs) override;
    void WireMusic() override {}
    void WirePhb() override {}
    void RestartAction() override;
    void HomeAction() override;
};

}  // namespace features
