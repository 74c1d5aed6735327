/*
 * Writes a star count to the game window's label, which is held weakly: if it is missing or gone,
 * shown_ still takes the number and only the text is skipped.
 */
#include "game/play/StarLabel.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"

namespace game {

StarLabel::StarLabel(const std::shared_ptr<engine::ui::GComponent>& window) {
    if (window != nullptr) {
        label_ = window->GetChild(kName);
    }
    if (label_.expired()) {
        engine::Log::Warning(std::string("StarLabel: the game window has no \"") + kName + "\"");
    }
}

void StarLabel::Set(int32_t n) {
    shown_ = n;
    if (auto label = label_.lock()) {
        label->SetText(std::to_string(n));
    }
}

}  // namespace game
