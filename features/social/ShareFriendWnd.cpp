/*
 * Wires up the share button of the invitation window and sets its texts. A tap sends OnShare on
 * the bus, where ShareMgr fills the clipboard and counts the task, and then closes the window.
 */
#include "features/social/ShareFriendWnd.h"

#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/ui/GComponent.h"
#include "services/fx/ButtonFlashUtil.h"

namespace features {

void ShareFriendWnd::OnOpen() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto share = com->GetChildAs<engine::ui::GComponent>("_ShareBtn")) {
        services::ButtonFlashUtil::ApplyFlash(share->GetChild("bgimg").get(), 135.0f, 0.05f, 3.3f, 3.0f);
        share->OnClick().Add([this](engine::ui::EventContext&) {
            // A tap while the window is not open or is already closing is dropped, so a quick
            // second tap does not share again.
            if (!IsOpen() || IsClosing()) {
                return;
            }
            core::MsgSender::SendNil(core::MsgId::OnShare);
            Close();
        });
    }
}

void ShareFriendWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SetTitle("与朋友一起玩！");
    if (auto share = com->GetChild("_ShareBtn")) {
        core::SetMText(*share, "现在分享！");
    }
    if (auto desc = com->GetChild("_DescLab2")) {
        core::SetMText(*desc, "这是一个很棒的游戏！");
    }
}

}  // namespace features
