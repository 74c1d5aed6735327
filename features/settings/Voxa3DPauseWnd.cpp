#include "features/settings/Voxa3DPauseWnd.h"

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgSender.h"
#include "engine/ui/GButton.h"
#include "features/settings/WindowParts.h"

namespace features {
namespace {

void Follow(const std::shared_ptr<engine::ui::GButton>& button, core::MsgId status) {
    if (button == nullptr) {
        return;
    }
    core::IMsgResult* r = core::MsgSender::SendNil(status);
    if (r != nullptr) {
        button->SetSelected(r->AsInt() == 1);
    }
}

}  // namespace

void Voxa3DPauseWnd::OnOpen() {
    PauseWnd::OnOpen();
    if (auto button = Button("_SettingBtn")) {
        button->OnClick().Add(
            [](engine::ui::EventContext&) { core::MsgSender::SendNil(core::MsgId::OpenSettingWnd); });
    }
}

void Voxa3DPauseWnd::OnTick(float /*deltaMs*/) {
    Follow(Button("_SoundBtn"), core::MsgId::GetSoundStatus);
    Follow(Button("_VibBtn"), core::MsgId::VibratorStatus);
}

void Voxa3DPauseWnd::OnLanguageChanged() {
    PauseWnd::OnLanguageChanged();
    SetButtonText(Component(), "_ContinueBtn", "继续[大]");
    SetButtonText(Component(), "_RestartBtn", "重新开始");
    SetButtonText(Component(), "_HomeBtn", "主页");
    SetButtonText(Component(), "_SoundBtn", "音效");
    SetButtonText(Component(), "_VibBtn", "震动");
    SetButtonText(Component(), "_SettingBtn", "设置");
}

void Voxa3DPauseWnd::RestartAction() {
    core::MsgSender::SendNil(core::MsgId::OpenVoxa3d);
}

void Voxa3DPauseWnd::HomeAction() {
    core::MsgSender::SendNil(core::MsgId::CloseVoxa3d);
    PauseWnd::HomeAction();
}

}  // namespace features
