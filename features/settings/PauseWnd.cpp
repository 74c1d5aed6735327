/*
 * Wires the pause buttons and turns the player's choice into a message after the window has gone.
 * A click on continue, restart or home only records the choice and closes; OnDestroyed reads it
 * and acts. The switches and the "_PhbBtn" button send their messages at once and leave both
 * window and choice alone. Subclasses change the outcome by overriding the Wire and Action steps.
 */
#include "features/settings/PauseWnd.h"

#include "core/bus/MsgSender.h"
#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "features/settings/Interstitial.h"
#include "features/settings/WindowParts.h"
#include "services/fx/ButtonFlashUtil.h"

namespace features {

using core::MsgId;
using core::MsgSender;

std::shared_ptr<engine::ui::GButton> PauseWnd::Button(const char* name) const {
    auto com = Component();
    return com != nullptr ? com->GetChildAs<engine::ui::GButton>(name) : nullptr;
}

void PauseWnd::OnOpen() {
    WireContinue();
    WireMusic();
    WireSound();
    WirePhb();
    WireRestart();
    WireHome();
    WireVibration();
}

// The window object is reused, so a Restart or Home left from the last time is cleared here;
// otherwise closing without a choice would repeat it.
void PauseWnd::OnShown() {
    choice = PauseChoice::None;
}

void PauseWnd::OnLanguageChanged() {
    SetTitle("暂停！");
}

void PauseWnd::Choose(PauseChoice c) {
    choice = c;
    Close();
}

void PauseWnd::WireContinue() {
    auto button = Button("_ContinueBtn");
    // Of the buttons looked up through Button, this one is reported when missing; the others are
    // skipped silently.
    if (button == nullptr) {
        engine::Log::Warning("PauseWnd: no \"_ContinueBtn\"");
        return;
    }
    button->OnClick().Add([this](engine::ui::EventContext&) { Choose(PauseChoice::None); });
    services::ButtonFlashUtil::ApplyFlash(button->GetChild("bgimg").get(), 135.0f, 0.05f, 3.3f, 3.0f);
}

void PauseWnd::WireMusic() {
    WireSwitch(Component(), "_MusicBtn", MsgId::GetBgSoundStatus, MsgId::SwitchBgSoundStatus);
}

void PauseWnd::WireSound() {
    WireSwitch(Component(), "_SoundBtn", MsgId::GetSoundStatus, MsgId::SwitchSoundStatus);
}

void PauseWnd::WirePhb() {
    if (auto button = Button("_PhbBtn")) {
        button->OnClick().Add([](engine::ui::EventContext&) { MsgSender::SendNil(MsgId::OpenSourcePhb); });
    }
}

void PauseWnd::WireRestart() {
    if (auto button = Button("_RestartBtn")) {
        button->OnClick().Add([this](engine::ui::EventContext&) { Choose(PauseChoice::Restart); });
    }
}

void PauseWnd::WireHome() {
    if (auto button = Button("_HomeBtn")) {
        button->OnClick().Add([this](engine::ui::EventContext&) { Choose(PauseChoice::Home); });
    }
}

void PauseWnd::WireVibration() {
    WireSwitch(Component(), "_VibBtn", MsgId::VibratorStatus, MsgId::OpenVibrator);
}

void PauseWnd::RestartAction() {
    MsgSender::SendNil(MsgId::LaunchRestart);
}

void PauseWnd::HomeAction() {
    MsgSender::SendNil(MsgId::LaunchClose);
}

// None covers every close that did not come from restart or home, not just the continue button, so
// the game resumes however the window went.
void PauseWnd::OnDestroyed() {
    switch (choice) {
        case PauseChoice::None:
            MsgSender::SendNil(MsgId::Play);
            break;
        case PauseChoice::Restart:
            // The window object outlives its component (its manager keeps it).
            ShowInterstitialThen([this] { RestartAction(); });
            break;
        case PauseChoice::Home:
            ShowInterstitialThen([this] { HomeAction(); });
            break;
    }
}

}  // namespace features
