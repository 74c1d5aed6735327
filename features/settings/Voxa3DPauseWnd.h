#pragma once

#include "features/settings/PauseWnd.h"

namespace features {

// The game's own pause window: without the music and leaderboard buttons; restart
// starts the level again, home leaves the level for the home screen.
class Voxa3DPauseWnd : public PauseWnd {
public:
    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "Voxa3DPauseWnd"; }
    // The title and the labels of its buttons.
    void OnLanguageChanged() override;

protected:
    void WireMusic() override {}
    void WirePhb() override {}
    void RestartAction() override;
    void HomeAction() override;
};

}  // namespace features
