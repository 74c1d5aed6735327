/*
 * Shared helpers for windows: one labels a button, the other links a toggle button to a pair of
 * status and change messages. Both accept a null component.
 */
#include "features/settings/WindowParts.h"

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgSender.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"

namespace features {

void SetButtonText(const std::shared_ptr<engine::ui::GComponent>& com, std::string_view name,
                   std::string_view key) {
    if (com == nullptr) {
        return;
    }
    auto button = com->GetChildAs<engine::ui::GComponent>(name);
    if (button == nullptr) {
        return;
    }
    if (auto title = button->GetChild("title")) {
        core::SetMText(*title, key);
    }
}

bool WireSwitch(const std::shared_ptr<engine::ui::GComponent>& com, std::string_view name, core::MsgId status,
                core::MsgId change) {
    auto button = com != nullptr ? com->GetChildAs<engine::ui::GButton>(name) : nullptr;
    if (button == nullptr) {
        engine::Log::Warning("window switch \"" + std::string(name) + "\" is missing");
        return false;
    }
    // The status is asked once, at wiring; a later change made elsewhere does not move the button.
    // No answer, or any value but 1, shows it as off.
    core::IMsgResult* r = core::MsgSender::SendNil(status);
    button->SetSelected(r != nullptr && r->AsInt() == 1);
    std::weak_ptr<engine::ui::GButton> weak = button;
    button->OnClick().Add([weak, change](engine::ui::EventContext&) {
        if (auto b = weak.lock()) {
            // The button's state is read at the click, not captured at wiring, so the message
            // carries 1 or 0 as the button stands then.
            core::MsgSender::SendInt(change, b->Selected() ? 1 : 0);
        }
    });
    return true;
}

}  // namespace features
