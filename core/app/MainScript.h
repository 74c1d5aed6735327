#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/app/GameLauncher.h"
#include "core/app/LaunchPlan.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace core {

// The root script on the object "main". When it is created it sets up input
// and the screen (one finger, never sleep, the UI scaled to 720 x 1280), adds
// the screen-brightness component, keeps the root object through scene loads
// and lets the launcher add the game's root components and build the managers,
// both as the launch plan it was given says.
// The host's answer to the screen handshake arrives as GameMain.
class MainScript : public engine::Component {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    // The root script; other modules reach the root object through it.
    static MainScript* iinst;

    // What adds the screen-brightness component (the effects module sets it).
    using RootComponentHook = std::function<void(engine::GameObject& root)>;
    static void SetScreenBrightnessHook(RootComponentHook hook);

    explicit MainScript(LaunchPlan plan);
    ~MainScript() override;

    GameLauncher* Launcher() const { return launcher_.get(); }

    // Called by name with (screen width, screen height, fit height): sets
    // AppParam and sends OpenSplash.
    void GameMain(const std::vector<int32_t>& args);
    // How many times GameMain opened the splash (1 in a good start).
    static int32_t OpenSplashCount();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    static void ResetForTests();

private:
    LaunchPlan plan_;
    std::unique_ptr<GameLauncher> launcher_;
};

}  // namespace core
