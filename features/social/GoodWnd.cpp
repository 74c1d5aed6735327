/*
 * Lets the player tap a star, shows the rating and closes; only a high rating goes on to the store
 * by way of SendGood.
 */
#include "features/social/GoodWnd.h"

#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"

namespace features {

void GoodWnd::OnOpen() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    for (int k = 1; k <= kStars; ++k) {
        if (auto star = com->GetChild(std::to_string(k))) {
            star->OnClick().Add([this, k](engine::ui::EventContext&) { OnStar(k); });
        }
    }
}

void GoodWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SetTitle("好评!");
    if (auto desc = com->GetChild("_DescLab")) {
        core::MTextFormat(*desc, "如果您喜欢我们的游戏，{0}请给我们好评！", "\n");
    }
}

void GoodWnd::OnStar(int stars) {
    auto com = Component();
    // A second tap while the window is closing is ignored, so one opening cannot send SendGood
    // twice.
    if (com == nullptr || !IsOpen() || IsClosing()) {
        return;
    }
    for (int k = 1; k <= kStars; ++k) {
        if (auto star = com->GetChildAs<engine::ui::GButton>(std::to_string(k))) {
            star->SetSelected(k <= stars);
        }
    }
    // Four stars or more send the message; a tap on star 3 lights stars 1 to 3 and just closes the
    // window.
    if (stars > 3) {
        core::MsgSender::SendNil(core::MsgId::SendGood);
    }
    Close();
}

}  // namespace features
