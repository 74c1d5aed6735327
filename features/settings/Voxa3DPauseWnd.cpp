/*
 * Adapts the pause window to this game by labelling its buttons and replacing what restart and
 * home send; the base class still decides when those actions run.
 */
#include "features/settings/Voxa3DPauseWnd.h"

#include "core/bus/MsgSender.h"
#include "features/settings/WindowParts.h"

namespace features {

void Voxa3DPauseWnd::OnLanguageChanged() {
    PauseWnd::OnLanguageChanged();
    SetButtonText(Component(), "_ContinueBtn", "继续[大]");
    SetButtonText(Component(), "_RestartBtn", "重新开始");
    SetButtonText(Component(), "_HomeBtn", "主页");
    SetButtonText(Component(), "_SoundBtn", "音效");
    SetButtonText(Component(), "_VibBtn", "震动");
}

void Voxa3DPauseWnd::RestartAction() {
    core::MsgSender::SendNil(core::MsgId::OpenVoxa3d);
}

void Voxa3DPauseWnd::HomeAction() {
    // The level's close message goes out before the base class sends LaunchClose.
    core::MsgSender::SendNil(core::MsgId::CloseVoxa3d);
    PauseWnd::HomeAction();
}

}  // namespace features
