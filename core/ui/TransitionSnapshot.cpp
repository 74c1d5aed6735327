/*
 * Reads the current values of what a transition animates and writes them back on request. Take
 * walks the transition's items and keeps one entry per target, property and controller; Restore
 * goes through these entries and empties the list. The order matters to the caller: Take has to
 * run before the transition plays, and Restore after it was stopped, or the values kept or put
 * back would be those of a running animation.
 */
#include "core/ui/TransitionSnapshot.h"

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GObject.h"

namespace core {

using engine::ui::TransitionItem;

namespace {

// Null both for a target that is not a component and for a component without that controller; both
// callers then skip the page.
engine::ui::Controller* ControllerOf(engine::ui::GObject& target, const std::string& name) {
    auto* com = dynamic_cast<engine::ui::GComponent*>(&target);
    return com != nullptr ? com->GetController(name) : nullptr;
}

}  // namespace

void TransitionSnapshot::Take(const engine::ui::Transition& transition) {
    // An earlier snapshot is dropped even when the owner turns out to be gone, so Restore can't
    // apply values of another transition.
    saved_.clear();
    engine::ui::GComponent* owner = transition.Owner();
    if (owner == nullptr || owner->IsDisposed()) {
        return;
    }
    for (const TransitionItem& item : transition.Items()) {
        // An empty target path means the owning component itself.
        std::shared_ptr<engine::ui::GObject> target =
            item.target.empty() ? owner->weak_from_this().lock() : owner->GetChildByPath(item.target);
        if (target == nullptr) {
            continue;
        }
        // The first reading of a property is the one before the transition touches it.
        bool seen = false;
        for (const Saved& s : saved_) {
            // The controller name is part of the match because one component can have several
            // controllers, each with its own page. Two alpha keyframes on one target, by contrast,
            // share a single entry.
            if (s.type == item.type && s.controller == item.controller && s.target.lock() == target) {
                seen = true;
                break;
            }
        }
        if (seen) {
            continue;
        }
        // Pairs such as position go into x and y of value, single numbers into x, and visibility
        // into x as 1 or 0; a page uses its own integer field.
        Saved s{target, item.type, {}, glm::vec4(0.0f), 0};
        switch (item.type) {
            case TransitionItem::Type::XY:
                s.value = glm::vec4(target->Position(), 0.0f, 0.0f);
                break;
            case TransitionItem::Type::Scale:
                s.value = glm::vec4(target->Scale(), 0.0f, 0.0f);
                break;
            case TransitionItem::Type::Alpha:
                s.value.x = target->Alpha();
                break;
            case TransitionItem::Type::Rotation:
                s.value.x = target->Rotation();
                break;
            case TransitionItem::Type::Size:
                s.value = glm::vec4(target->Size(), 0.0f, 0.0f);
                break;
            case TransitionItem::Type::Visible:
                s.value.x = target->Visible() ? 1.0f : 0.0f;
                break;
            case TransitionItem::Type::Page: {
                engine::ui::Controller* c = ControllerOf(*target, item.controller);
                if (c == nullptr) {
                    // This continues the loop over the items, not the switch, so nothing is saved
                    // for a controller that can't be found.
                    continue;
                }
                s.controller = item.controller;
                s.page = c->SelectedIndex();
                break;
            }
        }
        saved_.push_back(std::move(s));
    }
}

void TransitionSnapshot::Restore() {
    for (const Saved& s : saved_) {
        // The snapshot holds its targets weakly, so one may have gone since Take; the others are
        // still restored.
        std::shared_ptr<engine::ui::GObject> target = s.target.lock();
        if (target == nullptr || target->IsDisposed()) {
            continue;
        }
        switch (s.type) {
            case TransitionItem::Type::XY:
                target->SetPosition(s.value.x, s.value.y);
                break;
            case TransitionItem::Type::Scale:
                target->SetScale(s.value.x, s.value.y);
                break;
            case TransitionItem::Type::Alpha:
                target->SetAlpha(s.value.x);
                break;
            case TransitionItem::Type::Rotation:
                target->SetRotation(s.value.x);
                break;
            case TransitionItem::Type::Size:
                target->SetSize(s.value.x, s.value.y);
                break;
            case TransitionItem::Type::Visible:
                target->SetVisible(s.value.x != 0.0f);
                break;
            case TransitionItem::Type::Page:
                if (engine::ui::Controller* c = ControllerOf(*target, s.controller)) {
                    c->SetSelectedIndex(s.page);
                }
                break;
        }
    }
    saved_.clear();
}

}  // namespace core
