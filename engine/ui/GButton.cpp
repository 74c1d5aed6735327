#include "engine/ui/GButton.h"

#include <charconv>

#include "engine/ui/GRoot.h"

namespace engine::ui {

// A button catches the pointer over its whole area, even where it draws nothing.
GButton::GButton() {
    SetOpaque(true);
}

void GButton::SetTitle(std::string_view title) {
    title_.assign(title);
    if (auto child = GetChild("title")) {
        child->SetText(title);
    }
}

void GButton::SetIcon(std::string_view url) {
    icon_.assign(url);
    if (auto child = GetChild("icon")) {
        child->SetIcon(url);
    }
}

void GButton::SetSelected(bool selected) {
    if (mode_ == Mode::Common || selected_ == selected) {
        return;
    }
    selected_ = selected;
    UpdateState();
}

void GButton::SetRelatedController(std::string controller, std::string page) {
    relatedController_ = std::move(controller);
    relatedPage_ = std::move(page);
}

int GButton::RelatedPageIndex(const Controller& c) const {
    int index = c.PageIndex(relatedPage_);
    if (index >= 0) {
        return index;
    }
    int n = -1;
    auto [ptr, ec] = std::from_chars(relatedPage_.data(), relatedPage_.data() + relatedPage_.size(), n);
    if (ec == std::errc() && ptr == relatedPage_.data() + relatedPage_.size()) {
        return n;
    }
    return -1;
}

void GButton::SyncWithController(const Controller& controller) {
    if (mode_ == Mode::Common) {
        return;
    }
    SetSelected(controller.SelectedIndex() == RelatedPageIndex(controller));
}

void GButton::SetGrayed(bool grayed) {
    GComponent::SetGrayed(grayed);
    UpdateState();
}

void GButton::FireClick() {
    EventContext ctx;
    ctx.initiator = this;
    for (GObject* o = this; o != nullptr; o = o->Parent()) {
        ctx.chain.push_back(o->shared_from_this());
    }
    if (auto* root = Root()) {
        ctx.position = LocalToGlobal(Size() * 0.5f);
        ctx.screenPosition = root->UiToScreen(ctx.position);
    }
    Bubble(EventType::Click, ctx);
}

void GButton::OnEvent(EventContext& context) {
    if (context.sender != this) {
        return;
    }
    switch (context.type) {
        case EventType::TouchBegin:
            down_ = true;
            UpdateState();
            break;
        case EventType::TouchEnd:
            down_ = false;
            UpdateState();
            break;
        case EventType::Click: {
            bool changed = false;
            if (mode_ == Mode::Check) {
                selected_ = !selected_;
                changed = true;
            } else if (mode_ == Mode::Radio && !selected_) {
                selected_ = true;
                changed = true;
            }
            UpdateState();
            if (!relatedController_.empty() && Parent() != nullptr) {
                if (Controller* c = Parent()->GetController(relatedController_)) {
                    int page = RelatedPageIndex(*c);
                    if (page >= 0) {
                        c->SetSelectedIndex(page);
                    }
                }
            }
            if (changed && !IsDisposed()) {
                EventContext ctx;
                ctx.initiator = this;
                ctx.chain.push_back(shared_from_this());
                DispatchEvent(EventType::Changed, ctx);
                context.type = EventType::Click;
                context.sender = this;
            }
            break;
        }
        default:
            break;
    }
}

void GButton::UpdateState() {
    Controller* c = GetController("button");
    if (c == nullptr) {
        return;
    }
    const char* page = "up";
    if (Grayed() && c->PageIndex("disabled") >= 0) {
        page = selected_ && c->PageIndex("selectedDisabled") >= 0 ? "selectedDisabled" : "disabled";
    } else if (selected_) {
        page = "selected";
    } else if (down_) {
        page = "down";
    }
    if (c->PageIndex(page) < 0 && std::string_view(page) == "selected") {
        page = "down";
    }
    c->SetSelectedPage(page, false);
}

}  // namespace engine::ui
