#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Controller.h"
#include "engine/ui/GObject.h"
#include "engine/ui/Transition.h"

namespace engine::ui {

// An object with children, controllers and transitions. Children draw in index
// order, raised by their sorting order; the last drawn is hit first.
class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    // Adds (or moves) child to the end; a child of another parent is taken from it.
    std::shared_ptr<GObject> AddChild(std::shared_ptr<GObject> child);
    std::shared_ptr<GObject> AddChildAt(std::shared_ptr<GObject> child, int index);
    // Returns the removed child (nullptr when it is not ours); dispose also disposes it.
    std::shared_ptr<GObject> RemoveChild(const GObject& child, bool dispose = false);
    std::shared_ptr<GObject> RemoveChildAt(int index, bool dispose = false);
    void RemoveChildren(bool dispose = false);

    int NumChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<GObject>>& Children() const { return children_; }
    // The first child of that name, or nullptr.
    std::shared_ptr<GObject> GetChild(std::string_view name) const;
    std::shared_ptr<GObject> GetChildAt(int index) const;
    // "a.b.c" (or "a/b/c"): child a, its child b, its child c.
    std::shared_ptr<GObject> GetChildByPath(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> GetChildAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(GetChild(name));
    }
    // -1 when child is not ours.
    int GetChildIndex(const GObject& child) const;
    void SetChildIndex(const GObject& child, int index);
    // Moves child to the top of its siblings.
    void BringToFront(const GObject& child) { SetChildIndex(child, NumChildren() - 1); }

    // Children in the order they draw (sorting order, then index); the renderer walks this.
    std::vector<GObject*> DrawOrder() const;
    // The same into a list the caller keeps (the renderer, every frame).
    void DrawOrder(std::vector<GObject*>& out) const;

    Controller* GetController(std::string_view name) const;
    Controller& AddController(std::string name, std::vector<std::string> pages);
    const std::vector<std::unique_ptr<Controller>>& Controllers() const { return controllers_; }
    // Moves every child's gears and the radio buttons tied to this controller.
    void ApplyController(Controller& controller);
    void ApplyAllControllers();

    Transition* GetTransition(std::string_view name) const;
    Transition& AddTransition(std::string name);
    const std::vector<std::unique_ptr<Transition>>& Transitions() const { return transitions_; }

    // An opaque component catches the pointer over its whole area, not only over its children.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // Children outside the component's area are cut off (and cannot be hit).
    bool Clipping() const { return clipping_; }
    void SetClipping(bool clipping) { clipping_ = clipping; }
    // The renderer may draw the subtree in one batch.
    bool Batching() const { return batching_; }
    void SetBatching(bool batching) { batching_ = batching; }
    // How far the content is scrolled: children draw shifted up and left by it.
    glm::vec2 ScrollPosition() const { return scroll_; }
    void SetScrollPosition(glm::vec2 scroll) { scroll_ = scroll; }

    // A component shows text and icon through its "title" and "icon" children.
    void SetText(std::string_view text) override;
    std::string Text() const override;
    void SetIcon(std::string_view url) override;
    std::string Icon() const override;

    bool HitTestLocal(glm::vec2 local) const override;

protected:
    void OnSizeChanged(glm::vec2 oldSize) override;
    void OnDisposing() override;
    // Runs after a child was added or removed.
    virtual void OnChildrenChanged() {}

private:
    std::vector<std::shared_ptr<GObject>> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    bool opaque_ = false;
    bool clipping_ = false;
    bool batching_ = false;
    glm::vec2 scroll_{0.0f};
};

}  // namespace engine::ui
