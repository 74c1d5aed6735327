/*
 * Implements the base of the UI tree: placement, events, tweens, gears and disposal. Matrices,
 * alpha and visibility are worked out on demand by walking the parent_ links, so nothing needs
 * refreshing when an ancestor changes. Events reach one object through DispatchEvent, and Bubble
 * repeats that along a chain. Tweens and gears write through the ordinary setters, so clamping
 * there applies to them too. Dispose ends it all and finally detaches the object from its parent.
 */
#include "engine/ui/GObject.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTween.h"

namespace engine::ui {
namespace {

// Starts at 1 and counts without a lock, so unique ids depend on creating objects from one thread.
uint32_t NextId() {
    static uint32_t next = 1;
    return next++;
}

// Column-major 2D affine matrices: m[column][row].
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2][0] = t.x;
    m[2][1] = t.y;
    return m;
}

// Scales first, then rotates: with 90 degrees and scale (2, 1), the point (1, 0) goes to (0, 2).
glm::mat3 RotateScale(float degrees, glm::vec2 s) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r);
    float n = std::sin(r);
    glm::mat3 m(1.0f);
    m[0][0] = c * s.x;
    m[0][1] = n * s.x;
    m[1][0] = -n * s.y;
    m[1][1] = c * s.y;
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

}  // namespace

GObject::GObject() : id_(NextId()) {}

GObject::~GObject() = default;

void GObject::SetPosition(float x, float y) {
    position_ = {x, y};
}

void GObject::SetSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    // Compared after clamping, so SetSize(-5, 10) on a 0x10 object does not run the hook.
    if (width == size_.x && height == size_.y) {
        return;
    }
    glm::vec2 old = size_;
    size_ = {width, height};
    // The new size is already stored here; overrides read it through Size() and get the previous
    // one as the argument.
    OnSizeChanged(old);
}

void GObject::MakeFullScreen() {
    SetSize(GRoot::Inst().Size());
}

void GObject::SetPivot(float x, float y, bool asAnchor) {
    pivot_ = {x, y};
    pivotAsAnchor_ = asAnchor;
}

void GObject::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool GObject::VisibleInTree() const {
    for (const GObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->InternalVisible()) {
            return false;
        }
    }
    return true;
}

void GObject::SetEnabled(bool enabled) {
    SetGrayed(!enabled);
    touchable_ = enabled;
}

void GObject::RemoveFromParent() {
    if (parent_ != nullptr) {
        parent_->RemoveChild(*this);
    }
}

bool GObject::IsDescendantOf(const GObject* ancestor) const {
    if (ancestor == nullptr) {
        return false;
    }
    // Starts at the parent, so an object is not its own descendant.
    for (const GObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

GRoot* GObject::Root() const {
    const GObject* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    // Gives nullptr for a tree whose top is not a GRoot, such as an object not yet added.
    auto* root = dynamic_cast<const GRoot*>(top);
    return const_cast<GRoot*>(root);
}

void GObject::Dispose() {
    if (disposed_) {
        return;
    }
    // The parent may hold the last reference: keep ourselves alive to the end.
    auto self = weak_from_this().lock();
    // Set before any hook runs, so a Dispose call made from within one returns at once, and
    // DispatchEvent skips the listeners.
    disposed_ = true;
    OnDisposing();
    GTween::Kill(this);
    for (auto& l : listeners_) {
        l.Clear();
    }
    // Comes last so that OnDisposing still sees the object in its parent.
    RemoveFromParent();
}

void GObject::SetText(std::string_view) {}

std::string GObject::Text() const {
    return {};
}

void GObject::SetIcon(std::string_view) {}

std::string GObject::Icon() const {
    return {};
}

// Read right to left: move the pivot to the origin, scale and rotate, then move to the final
// place. For size 100x50, pivot (0.5, 0.5) and position (10, 10), the pivot lands at (60, 35), so
// the unscaled top left stays at (10, 10). As anchor, the pivot itself lands at (10, 10) and the
// top left at (-40, -15).
glm::mat3 GObject::LocalMatrix() const {
    glm::vec2 pivotPx = pivot_ * size_;
    glm::vec2 origin = pivotAsAnchor_ ? position_ : position_ + pivotPx;
    return Translate(origin) * RotateScale(rotation_, scale_) * Translate(-pivotPx);
}

glm::mat3 GObject::GlobalMatrix() const {
    glm::mat3 m = LocalMatrix();
    for (const GComponent* p = parent_; p != nullptr; p = p->parent_) {
        // A parent's scroll shifts its children before the parent's own scale and rotation apply.
        // The object's own scroll is left out, as it moves only its children.
        m = p->LocalMatrix() * Translate(-p->ScrollPosition()) * m;
    }
    return m;
}

glm::vec2 GObject::LocalToGlobal(glm::vec2 local) const {
    return Apply(GlobalMatrix(), local);
}

glm::vec2 GObject::GlobalToLocal(glm::vec2 global) const {
    glm::mat3 m = GlobalMatrix();
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // A scale of 0 on this object or an ancestor collapses the matrix, which then has no inverse.
    if (std::abs(det) < 1e-12f) {
        return Apply(m, glm::vec2(0.0f)) - global;
    }
    return Apply(glm::inverse(m), global);
}

float GObject::GlobalAlpha() const {
    float a = 1.0f;
    for (const GObject* o = this; o != nullptr; o = o->parent_) {
        a *= o->alpha_;
    }
    return a;
}

bool GObject::HitTestLocal(glm::vec2 local) const {
    // Right and bottom edges are excluded, so objects side by side do not both claim the shared
    // edge, and one of zero size is never hit.
    return local.x >= 0.0f && local.y >= 0.0f && local.x < size_.x && local.y < size_.y;
}

// The class's own OnEvent runs before the listeners, and if it disposes the object they are
// skipped. Type and sender are overwritten in the caller's context, which lets Bubble reuse one
// context for the whole chain.
void GObject::DispatchEvent(EventType type, EventContext& context) {
    context.type = type;
    context.sender = this;
    OnEvent(context);
    if (!disposed_) {
        On(type).Call(context);
    }
}

void GObject::Bubble(EventType type, EventContext& context) {
    // The chain holds its objects alive while listeners run, even if one disposes them.
    auto chain = context.chain;
    for (const auto& obj : chain) {
        // An object disposed by an earlier listener is passed over, but those after it still get
        // the event.
        if (obj == nullptr || obj->IsDisposed()) {
            continue;
        }
        obj->DispatchEvent(type, context);
        if (context.IsPropagationStopped()) {
            break;
        }
    }
}

void GObject::OnEvent(EventContext&) {}

void GObject::OnSizeChanged(glm::vec2) {}

// Starts from the position at the time of the call. The callback holds only a weak pointer, so a
// running tween does not keep the object alive; an object not owned by a shared_ptr has an empty
// one and would not move. The other tweens below work the same way.
std::shared_ptr<GTweener> GObject::TweenMove(glm::vec2 end, float duration) {
    auto t = GTween::To(position_, end, duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetTarget(this, weak).OnUpdate([weak](GTweener& tw) {
        if (auto self = weak.lock()) {
            self->SetPosition(tw.Value2());
        }
    });
    return t;
}

std::shared_ptr<GTweener> GObject::TweenMoveX(float end, float duration) {
    auto t = GTween::To(position_.x, end, duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetTarget(this, weak).OnUpdate([weak](GTweener& tw) {
        if (auto self = weak.lock()) {
            self->SetX(tw.Value());
        }
    });
    return t;
}

std::shared_ptr<GTweener> GObject::TweenMoveY(float end, float duration) {
    auto t = GTween::To(position_.y, end, duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetTarget(this, weak).OnUpdate([weak](GTweener& tw) {
        if (auto self = weak.lock()) {
            self->SetY(tw.Value());
        }
    });
    return t;
}

std::shared_ptr<GTweener> GObject::TweenScale(glm::vec2 end, float duration) {
    auto t = GTween::To(scale_, end, duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetTarget(this, weak).OnUpdate([weak](GTweener& tw) {
        if (auto self = weak.lock()) {
            self->SetScale(tw.Value2());
        }
    });
    return t;
}

// Goes through SetAlpha, so an end of 1.5 stays at 1 once the value passes it.
std::shared_ptr<GTweener> GObject::TweenFade(float end, float duration) {
    auto t = GTween::To(alpha_, end, duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetTarget(this, weak).OnUpdate([weak](GTweener& tw) {
        if (auto self = weak.lock()) {
            self->SetAlpha(tw.Value());
        }
    });
    return t;
}

// Angles are plain numbers, not wrapped: from 350 to 10 turns back through 340 degrees instead of
// forward through 20.
std::shared_ptr<GTweener> GObject::TweenRotate(float end, float duration) {
    auto t = GTween::To(rotation_, end, duration);
    std::weak_ptr<GObject> weak = weak_from_this();
    t->SetTarget(this, weak).OnUpdate([weak](GTweener& tw) {
        if (auto self = weak.lock()) {
            self->SetRotation(tw.Value());
        }
    });
    return t;
}

void GObject::AddGear(Gear gear) {
    // Without a given default, the object's present state becomes the value for pages the gear
    // does not list, so set the object up before adding the gear.
    if (!gear.hasDefault) {
        gear.defaultValue.xy = position_;
        gear.defaultValue.alpha = alpha_;
        gear.defaultValue.grayed = grayed_;
        gear.defaultValue.text = Text();
        // Icon gears keep their URL in the same text field, and ApplyGears reads it from there.
        if (gear.type == Gear::Type::Icon) {
            gear.defaultValue.text = Icon();
        }
        gear.hasDefault = true;
    }
    gears_.push_back(std::move(gear));
}

void GObject::ApplyGears(const Controller& controller) {
    bool touched = false;
    int page = controller.SelectedIndex();
    for (auto& gear : gears_) {
        if (gear.controller != controller.Name()) {
            continue;
        }
        touched = true;
        if (gear.type == Gear::Type::Display) {
            // Only recorded here, as other Display gears also have a say. An empty page list hides
            // the object on every page.
            gear.displayed = std::find(gear.pages.begin(), gear.pages.end(), page) != gear.pages.end();
            continue;
        }
        auto it = gear.values.find(page);
        // A gear with a value for page 1 only uses its default on page 0, so leaving a page undoes
        // its change.
        const Gear::Value& v = it != gear.values.end() ? it->second : gear.defaultValue;
        switch (gear.type) {
            case Gear::Type::XY:
                SetPosition(v.xy);
                break;
            case Gear::Type::Look:
                SetAlpha(v.alpha);
                SetGrayed(v.grayed);
                break;
            case Gear::Type::Text:
                SetText(v.text);
                break;
            case Gear::Type::Icon:
                SetIcon(v.text);
                break;
            case Gear::Type::Display:
                break;
        }
    }
    if (touched) {
        gearHidden_ = false;
        // Covers Display gears of every controller, using the last result recorded for each. The
        // object shows only if all agree: one gear that is off hides it even when the controller
        // just applied turns its own on.
        for (const auto& gear : gears_) {
            if (gear.type == Gear::Type::Display && !gear.displayed) {
                gearHidden_ = true;
            }
        }
    }
}

}  // namespace engine::ui
