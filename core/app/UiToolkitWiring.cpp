/*
 * Connects GRoot to the app: its pointer and update hooks go to the App, the scaling hooks to
 * UiScale. The scaling lambdas capture nothing and look GRoot up at each call.
 */
#include "core/app/UiScale.h"
#include "engine/app/App.h"
#include "engine/app/Screen.h"
#include "engine/ui/GRoot.h"

namespace core {

void UiScale::WireToolkit(engine::App& app) {
    engine::ui::GRoot::Hooks hooks = engine::ui::GRoot::MakeHooks();
    app.SetUiHooks(engine::UiHooks{hooks.onPointer, hooks.onUpdate});
    SetHooks(Hooks{
        [](int designWidth, int designHeight) {
            engine::ui::GRoot& root = engine::ui::GRoot::Inst();
            // The screen size is read afresh on every call and handed over before the design size.
            root.SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
            root.SetContentScaleFactor(designWidth, designHeight,
                                       engine::ui::ScreenMatchMode::MatchWidthOrHeight);
        },
        [] { return engine::ui::GRoot::Inst().ContentScaleFactor(); },
    });
}

}  // namespace core
