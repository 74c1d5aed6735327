#include "engine/ui/Controller.h"

#include <algorithm>

#include "engine/ui/GComponent.h"

namespace engine::ui {

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {
    selected_ = pages_.empty() ? -1 : 0;
    previous_ = selected_;
}

std::string Controller::PageName(int index) const {
    if (index < 0 || index >= PageCount()) {
        return {};
    }
    return pages_[static_cast<size_t>(index)];
}

int Controller::PageIndex(std::string_view name) const {
    auto it = std::find(pages_.begin(), pages_.end(), name);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void Controller::SetSelectedIndex(int index, bool notify) {
    if (pages_.empty()) {
        return;
    }
    index = std::clamp(index, 0, PageCount() - 1);
    if (index == selected_) {
        return;
    }
    // A listener may drop the owner's last reference: hold it while this runs.
    auto keep = owner_ != nullptr ? owner_->weak_from_this().lock() : nullptr;
    previous_ = selected_;
    selected_ = index;
    if (owner_ != nullptr) {
        owner_->ApplyController(*this);
    }
    if (notify) {
        EventContext ctx;
        ctx.type = EventType::Changed;
        ctx.sender = owner_;
        ctx.initiator = owner_;
        onChanged_.Call(ctx);
    }
}

void Controller::SetSelectedPage(std::string_view name, bool notify) {
    int index = PageIndex(name);
    if (index >= 0) {
        SetSelectedIndex(index, notify);
    }
}

}  // namespace engine::ui
