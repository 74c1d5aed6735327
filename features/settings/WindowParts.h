#pragma once

#include <memory>
#include <string_view>

#include "core/bus/MsgId.h"

namespace engine::ui {
class GComponent;
}

namespace features {

// The "title" of the child button name of com, by localization key; nothing when
// either is missing.
void SetButtonText(const std::shared_ptr<engine::ui::GComponent>& com, std::string_view name,
                   std::string_view key);

// A switch of a window: the child button name of com is selected as the status
// message answers (1 on); a click sends change with 1 when now selected, else 0.
// False when there is no such button.
bool WireSwitch(const std::shared_ptr<engine::ui::GComponent>& com, std::string_view name, core::MsgId status,
                core::MsgId change);

}  // namespace features
