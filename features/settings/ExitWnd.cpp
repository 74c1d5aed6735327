/*
 * Asks whether to quit the game. The yes button sends an interstitial request first and quits from
 * its callback, while the no button just closes the window. Destruction requests an interstitial
 * of its own.
 */
#include "features/settings/ExitWnd.h"

#include "core/ui/MText.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "features/settings/Interstitial.h"
#include "features/settings/WindowParts.h"

namespace features {

void ExitWnd::OnOpen() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto ok = com->GetChild("OKBtn")) {
        ok->OnClick().Add([this](engine::ui::EventContext&) {
            quitChosen_ = true;
            // The callback captures nothing from the window, so it can run after the window has
            // gone. It looks up the app at that moment and does nothing if there is none.
            ShowInterstitialThen([] {
                if (engine::App* app = engine::App::Current()) {
                    engine::Log::Info("the player quits");
                    app->Quit();
                }
            });
        });
    }
    if (auto no = com->GetChild("NOBtn")) {
        no->OnClick().Add([this](engine::ui::EventContext&) { Close(); });
    }
}

void ExitWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto title = com->GetChild("title")) {
        core::SetMText(*title, "您要退出游戏吗？");
    }
    if (auto desc = com->GetChild("descLabel")) {
        core::SetMText(*desc, "希望再次见到你！");
    }
    SetButtonText(com, "OKBtn", "是");
    SetButtonText(com, "NOBtn", "否");
}

void ExitWnd::OnDestroyed() {
    // Nothing has to follow this one, so the callback is empty.
    ShowInterstitialThen([] {});
}

}  // namespace features
