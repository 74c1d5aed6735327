#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/EventContext.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/FlashParams.h"
#include "engine/ui/Gear.h"

namespace engine::ui {

class Controller;
class GComponent;
class GRoot;
class GTweener;

// How a child follows its parent's size changes (bits, combined).
enum Relation : uint32_t {
    RelationNone = 0,
    // Width grows and shrinks with the parent's width.
    RelationWidth = 1u << 0,
    RelationHeight = 1u << 1,
    // Keeps its distance to the parent's right edge.
    RelationRight = 1u << 2,
    RelationBottom = 1u << 3,
    // Keeps its place relative to the parent's centre line.
    RelationCenter = 1u << 4,
    RelationMiddle = 1u << 5,
    RelationSize = RelationWidth | RelationHeight,
};

// The base of every UI object: a node of the retained tree. Objects live in
// std::shared_ptr; a parent owns its children and a child knows its parent by a raw
// back-pointer. Geometry is in the parent's units (UI design units, y down):
// position is the top-left corner, or the pivot point when the pivot is an anchor;
// scale and rotation (degrees, clockwise) turn about the pivot.
class GObject : public std::enable_shared_from_this<GObject> {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    uint32_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }
    // The "ui://Package/item" URL the object was made from ("" when made in code).
    const std::string& ResourceUrl() const { return resourceUrl_; }
    void SetResourceUrl(std::string_view url) { resourceUrl_.assign(url); }

    float X() const { return position_.x; }
    float Y() const { return position_.y; }
    glm::vec2 Position() const { return position_; }
    void SetPosition(float x, float y);
    void SetPosition(glm::vec2 p) { SetPosition(p.x, p.y); }
    void SetX(float x) { SetPosition(x, position_.y); }
    void SetY(float y) { SetPosition(position_.x, y); }

    float Width() const { return size_.x; }
    float Height() const { return size_.y; }
    glm::vec2 Size() const { return size_; }
    void SetSize(float width, float height);
    void SetSize(glm::vec2 s) { SetSize(s.x, s.y); }
    // The size of the UI root.
    void MakeFullScreen();

    // Pivot in fractions of the size ((0.5, 0.5) is the centre).
    glm::vec2 Pivot() const { return pivot_; }
    bool PivotAsAnchor() const { return pivotAsAnchor_; }
    void SetPivot(float x, float y, bool asAnchor = false);

    glm::vec2 Scale() const { return scale_; }
    void SetScale(float x, float y) { scale_ = {x, y}; }
    void SetScale(glm::vec2 s) { scale_ = s; }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    // The object's own visible flag.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Visible and not hidden by a display gear: what the renderer and hit test use.
    bool InternalVisible() const { return visible_ && !gearHidden_; }
    // Shown on screen: internally visible itself and every ancestor up to the root.
    bool VisibleInTree() const;

    // An untouchable object, and everything under it, lets the pointer through.
    bool Touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    bool Grayed() const { return grayed_; }
    virtual void SetGrayed(bool grayed) { grayed_ = grayed; }
    // Enabled means not grayed and touchable; disabling grays the object and lets
    // the pointer through.
    bool Enabled() const { return !grayed_ && touchable_; }
    void SetEnabled(bool enabled);

    // Children with a higher sorting order draw above the others (and are hit first).
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The engine render layer this object draws on.
    int RenderLayer() const { return renderLayer_; }
    void SetRenderLayer(int layer) { renderLayer_ = layer; }

    // A draggable object follows the finger once a touch that began on it moves.
    bool Draggable() const { return draggable_; }
    void SetDraggable(bool draggable) { draggable_ = draggable; }
    bool Dragging() const { return dragging_; }

    // The light sweep across the object (an image draws it), or null for none.
    const FlashParams* Flash() const { return flash_ ? &*flash_ : nullptr; }
    void SetFlash(const FlashParams& flash) { flash_ = flash; }
    void ClearFlash() { flash_.reset(); }

    uint32_t Relations() const { return relations_; }
    void SetRelations(uint32_t relations) { relations_ = relations; }
    void AddRelation(Relation relation) { relations_ |= relation; }

    GComponent* Parent() const { return parent_; }
    void RemoveFromParent();
    // True when this object lies under ancestor (not itself).
    bool IsDescendantOf(const GObject* ancestor) const;
    // The UI root this object hangs under, or nullptr.
    GRoot* Root() const;
    bool OnStage() const { return Root() != nullptr; }

    // Takes the object out of its parent and disposes its children, tweens, timers
    // and listeners. A disposed object never comes back.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    // The text an object shows: a text field's text, a button's title, a label's
    // title child. Plain objects keep nothing.
    virtual void SetText(std::string_view text);
    virtual std::string Text() const;
    // A loader's url, a button's or label's icon.
    virtual void SetIcon(std::string_view url);
    virtual std::string Icon() const;

    // Local (0..width, 0..height) to parent, and local to UI root coordinates.
    glm::mat3 LocalMatrix() const;
    glm::mat3 GlobalMatrix() const;
    glm::vec2 LocalToGlobal(glm::vec2 local) const;
    // nullopt-free: an object scaled to 0 answers its position in the root.
    glm::vec2 GlobalToLocal(glm::vec2 global) const;
    // Alpha multiplied down from the root.
    float GlobalAlpha() const;

    // Whether a point in local coordinates hits the object itself.
    virtual bool HitTestLocal(glm::vec2 local) const;

    EventListener& On(EventType type) { return listeners_[static_cast<size_t>(type)]; }
    EventListener& OnClick() { return On(EventType::Click); }
    EventListener& OnTouchBegin() { return On(EventType::TouchBegin); }
    EventListener& OnTouchMove() { return On(EventType::TouchMove); }
    EventListener& OnTouchEnd() { return On(EventType::TouchEnd); }
    EventListener& OnDragStart() { return On(EventType::DragStart); }
    EventListener& OnDragMove() { return On(EventType::DragMove); }
    EventListener& OnDragEnd() { return On(EventType::DragEnd); }
    EventListener& OnChanged() { return On(EventType::Changed); }

    // Runs the listeners of this object only (no bubbling).
    void DispatchEvent(EventType type, EventContext& context);
    // Delivers an event along a chain, first to last, until one stops it.
    static void Bubble(EventType type, EventContext& context);

    // Tweens of a property, with this object as the kill key.
    std::shared_ptr<GTweener> TweenMove(glm::vec2 end, float duration);
    std::shared_ptr<GTweener> TweenMoveX(float end, float duration);
    std::shared_ptr<GTweener> TweenMoveY(float end, float duration);
    std::shared_ptr<GTweener> TweenScale(glm::vec2 end, float duration);
    std::shared_ptr<GTweener> TweenFade(float end, float duration);
    std::shared_ptr<GTweener> TweenRotate(float end, float duration);

    const std::vector<Gear>& Gears() const { return gears_; }
    void AddGear(Gear gear);
    // Takes the values the gears tied to this controller store for its page.
    void ApplyGears(const Controller& controller);

protected:
    // Called before the object's listeners for every event it receives.
    virtual void OnEvent(EventContext& context);
    virtual void OnSizeChanged(glm::vec2 oldSize);
    virtual void OnDisposing() {}

private:
    friend class GComponent;
    friend class GRoot;

    uint32_t id_;
    std::string name_;
    std::string resourceUrl_;
    glm::vec2 position_{0.0f};
    glm::vec2 size_{0.0f};
    glm::vec2 pivot_{0.0f};
    bool pivotAsAnchor_ = false;
    glm::vec2 scale_{1.0f};
    float rotation_ = 0.0f;
    float alpha_ = 1.0f;
    bool visible_ = true;
    bool gearHidden_ = false;
    bool touchable_ = true;
    bool grayed_ = false;
    int sortingOrder_ = 0;
    int renderLayer_ = 0;
    bool draggable_ = false;
    bool dragging_ = false;
    uint32_t relations_ = RelationNone;
    std::optional<FlashParams> flash_;
    GComponent* parent_ = nullptr;
    bool disposed_ = false;
    std::array<EventListener, 9> listeners_;
    std::vector<Gear> gears_;
};

}  // namespace engine::ui
