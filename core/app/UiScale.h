#pragma once

#include <functional>

namespace engine {
class App;
}

namespace core {

// The start-up's door to the UI toolkit's content scaling, so the framework does
// not wait on the toolkit: the shell fills the hooks (with GRoot), tests may too.
// Unset, nothing is scaled and the factor reads 1.
class UiScale {
public:
    struct Hooks {
        // Scale the UI to a design size, matching width or height.
        std::function<void(int designWidth, int designHeight)> setContentScaleFactor;
        std::function<float()> contentScaleFactor;
    };
    static void SetHooks(Hooks hooks);
    static void SetContentScaleFactor(int designWidth, int designHeight);
    // 1 when unset or when the toolkit answers a factor that is not positive.
    static float ContentScaleFactor();
    static void ResetForTests();

    // Plugs the UI toolkit (GRoot) into the app's frame (pointer and update hooks)
    // and into these scaling hooks, sized to the engine's screen.
    static void WireToolkit(engine::App& app);
};

}  // namespace core
