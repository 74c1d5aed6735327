#pragma once

#include <cstdint>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/time/ScopedTimer.h"

namespace features {

// The splash shown at launch, above every other window. Once its "show" animation
// has played and the tables are ready it starts the game: the game managers, the
// home screen, the game scene, and a moment later the launch-time windows; then it
// closes, and its package is unloaded with it.
class SplashWnd : public core::BaseWindow {
public:
    static constexpr const char* kPackage = "SplashWnd";
    // How long after the start the launch-time windows are asked for and the splash closes.
    static constexpr float kCloseDelaySeconds = 0.1f;

    std::string PackageName() const override { return kPackage; }
    std::string ComponentName() const override { return kPackage; }
    int32_t Layer() const override;

    void OnLanguageChanged() override;

    // The "show" animation has completed and the game has not been started from it yet.
    bool Ready() const { return ready; }
    // The game has been started (it is started once per run).
    bool Launched() const { return launched_; }
    // When the splash cannot be shown (its package is missing or broken) the game
    // starts without it, at once; once started, nothing.
    void LaunchWithoutWindow();

protected:
    void OnShown() override;
    void OnTick(float deltaMs) override;
    void OnDestroyed() override;

private:
    void Launch();

    bool ready = false;  // NOLINT(readability-identifier-naming): the name the game gives it
    bool launched_ = false;
    // The launch-time windows and the close, a moment after the start.
    engine::ScopedTimer afterLaunch_;
};

}  // namespace features
