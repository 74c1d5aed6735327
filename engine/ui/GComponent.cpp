#include "engine/ui/GComponent.h"

#include <algorithm>

#include "engine/ui/GButton.h"

namespace engine::ui {

GComponent::GComponent() = default;

GComponent::~GComponent() {
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

std::shared_ptr<GObject> GComponent::AddChild(std::shared_ptr<GObject> child) {
    return AddChildAt(std::move(child), NumChildren());
}

std::shared_ptr<GObject> GComponent::AddChildAt(std::shared_ptr<GObject> child, int index) {
    if (child == nullptr || child.get() == this || child->IsDisposed()) {
        return nullptr;
    }
    // A component cannot become its own descendant.
    if (IsDescendantOf(child.get())) {
        return nullptr;
    }
    if (child->parent_ == this) {
        SetChildIndex(*child, index);
        return child;
    }
    if (child->parent_ != nullptr) {
        child->parent_->RemoveChild(*child);
    }
    index = std::clamp(index, 0, NumChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    OnChildrenChanged();
    return child;
}

std::shared_ptr<GObject> GComponent::RemoveChild(const GObject& child, bool dispose) {
    int index = GetChildIndex(child);
    if (index < 0) {
        return nullptr;
    }
    return RemoveChildAt(index, dispose);
}

std::shared_ptr<GObject> GComponent::RemoveChildAt(int index, bool dispose) {
    if (index < 0 || index >= NumChildren()) {
        return nullptr;
    }
    std::shared_ptr<GObject> child = children_[static_cast<size_t>(index)];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    OnChildrenChanged();
    if (dispose) {
        child->Dispose();
    }
    return child;
}

void GComponent::RemoveChildren(bool dispose) {
    while (!children_.empty()) {
        RemoveChildAt(NumChildren() - 1, dispose);
    }
}

std::shared_ptr<GObject> GComponent::GetChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

std::shared_ptr<GObject> GComponent::GetChildAt(int index) const {
    if (index < 0 || index >= NumChildren()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

std::shared_ptr<GObject> GComponent::GetChildByPath(std::string_view path) const {
    const GComponent* at = this;
    std::shared_ptr<GObject> found;
    while (!path.empty()) {
        if (at == nullptr) {
            return nullptr;
        }
        size_t dot = path.find_first_of("./");
        std::string_view part = path.substr(0, dot);
        found = at->GetChild(part);
        if (found == nullptr) {
            return nullptr;
        }
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        at = dynamic_cast<const GComponent*>(found.get());
    }
    return found;
}

int GComponent::GetChildIndex(const GObject& child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GComponent::SetChildIndex(const GObject& child, int index) {
    int from = GetChildIndex(child);
    if (from < 0) {
        return;
    }
    index = std::clamp(index, 0, NumChildren() - 1);
    if (index == from) {
        return;
    }
    auto keep = children_[static_cast<size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    OnChildrenChanged();
}

std::vector<GObject*> GComponent::DrawOrder() const {
    std::vector<GObject*> order;
    DrawOrder(order);
    return order;
}

void GComponent::DrawOrder(std::vector<GObject*>& out) const {
    out.clear();
    for (const auto& child : children_) {
        out.push_back(child.get());
    }
    // A stable insertion sort (std::stable_sort takes a buffer from the heap);
    // children mostly come in order already.
    for (size_t i = 1; i < out.size(); ++i) {
        GObject* c = out[i];
        size_t j = i;
        for (; j > 0 && c->SortingOrder() < out[j - 1]->SortingOrder(); --j) {
            out[j] = out[j - 1];
        }
        out[j] = c;
    }
}

Controller* GComponent::GetController(std::string_view name) const {
    for (const auto& c : controllers_) {
        if (c->Name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

Controller& GComponent::AddController(std::string name, std::vector<std::string> pages) {
    controllers_.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
    return *controllers_.back();
}

void GComponent::ApplyController(Controller& controller) {
    // By index: a gear may change text, and a text setter may add children.
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        child->ApplyGears(controller);
        if (auto* button = dynamic_cast<GButton*>(child.get());
            button != nullptr && button->RelatedController() == controller.Name()) {
            button->SyncWithController(controller);
        }
    }
}

void GComponent::ApplyAllControllers() {
    for (size_t i = 0; i < controllers_.size(); ++i) {
        ApplyController(*controllers_[i]);
    }
}

Transition* GComponent::GetTransition(std::string_view name) const {
    for (const auto& t : transitions_) {
        if (t->Name() == name) {
            return t.get();
        }
    }
    return nullptr;
}

Transition& GComponent::AddTransition(std::string name) {
    transitions_.push_back(std::make_unique<Transition>(this, std::move(name)));
    return *transitions_.back();
}

void GComponent::SetText(std::string_view text) {
    if (auto title = GetChild("title")) {
        title->SetText(text);
    }
}

std::string GComponent::Text() const {
    auto title = GetChild("title");
    return title != nullptr ? title->Text() : std::string{};
}

void GComponent::SetIcon(std::string_view url) {
    if (auto icon = GetChild("icon")) {
        icon->SetIcon(url);
    }
}

std::string GComponent::Icon() const {
    auto icon = GetChild("icon");
    return icon != nullptr ? icon->Icon() : std::string{};
}

bool GComponent::HitTestLocal(glm::vec2 local) const {
    return opaque_ && GObject::HitTestLocal(local);
}

void GComponent::OnSizeChanged(glm::vec2 oldSize) {
    glm::vec2 d = Size() - oldSize;
    for (size_t i = 0; i < children_.size(); ++i) {
        GObject& c = *children_[i];
        uint32_t r = c.Relations();
        if (r == RelationNone) {
            continue;
        }
        glm::vec2 pos = c.Position();
        glm::vec2 size = c.Size();
        if ((r & RelationWidth) != 0u) {
            size.x += d.x;
        }
        if ((r & RelationHeight) != 0u) {
            size.y += d.y;
        }
        if ((r & RelationRight) != 0u) {
            pos.x += d.x;
        }
        if ((r & RelationBottom) != 0u) {
            pos.y += d.y;
        }
        if ((r & RelationCenter) != 0u) {
            pos.x += d.x * 0.5f;
        }
        if ((r & RelationMiddle) != 0u) {
            pos.y += d.y * 0.5f;
        }
        c.SetPosition(pos);
        c.SetSize(size);
    }
}

void GComponent::OnDisposing() {
    for (auto& t : transitions_) {
        t->Stop(false, false);
    }
    // Children go first, last to first, so none is left with a dead parent.
    while (!children_.empty()) {
        auto child = children_.back();
        children_.pop_back();
        child->parent_ = nullptr;
        child->Dispose();
    }
}

}  // namespace engine::ui
