/*
 * Connects the controls of the settings window to messages and keeps their labels in the current
 * language. OnOpen wires the buttons and switches and builds the language drop-down,
 * OnLanguageChanged rewrites the title and labels, and OnDestroyed drops the drop-down.
 */
#include "features/settings/SettingWnd.h"

#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "features/settings/WindowParts.h"

namespace features {
namespace {

using core::MsgId;

// The caller must pass a component that is not null. A missing child is skipped without a log
// entry, whereas WireSwitch warns about one.
void SendOnClick(const std::shared_ptr<engine::ui::GComponent>& com, const char* name, MsgId id) {
    if (auto button = com->GetChild(name)) {
        button->OnClick().Add([id](engine::ui::EventContext&) { core::MsgSender::SendNil(id); });
    }
}

}  // namespace

void SettingWnd::OnOpen() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SendOnClick(com, "_ExitBtn", MsgId::OpenExitWnd);
    SendOnClick(com, "_PrivacyBtn", MsgId::OpenPrivacyURL);
    WireSwitch(com, "_VibBtn", MsgId::VibratorStatus, MsgId::OpenVibrator);
    SendOnClick(com, "_ContactUs", MsgId::SendEmail);
    WireSwitch(com, "_SoundBtn", MsgId::GetSoundStatus, MsgId::SwitchSoundStatus);
    if (auto label = com->GetChild("_LgeLabel")) {
        core::SetMText(*label, "语言");
    }
    // A missing "_ComBox" arrives as null, which LanguageBox accepts and logs. The object must be
    // kept in the member, since the list's click handlers hold a plain pointer to it.
    languageBox_ = std::make_unique<LanguageBox>(com->GetChildAs<engine::ui::GComponent>("_ComBox"));
}

void SettingWnd::OnLanguageChanged() {
    SetTitle("设置！");
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto label = com->GetChild("_LgeLabel")) {
        core::SetMText(*label, "语言");
    }
    SetButtonText(com, "_PrivacyBtn", "隐私");
    SetButtonText(com, "_ContactUs", "联系我们");
    SetButtonText(com, "_ExitBtn", "退出");
    SetButtonText(com, "_SoundBtn", "音效");
    SetButtonText(com, "_VibBtn", "震动");
}

void SettingWnd::OnDestroyed() {
    // The drop-down belongs to the component that has gone; the next OnOpen builds one for the new
    // component.
    languageBox_.reset();
}

}  // namespace features
