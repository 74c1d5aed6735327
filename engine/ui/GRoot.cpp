#include "engine/ui/GRoot.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/app/ResetRegistry.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTween.h"
#include "engine/ui/Timers.h"

namespace engine::ui {
namespace {

std::shared_ptr<GRoot>& Slot() {
    static std::shared_ptr<GRoot> root;
    return root;
}

}  // namespace

GRoot::GRoot() {
    SetName("GRoot");
    ApplyScale();
}

GRoot& GRoot::Inst() {
    return *Shared();
}

std::shared_ptr<GRoot> GRoot::Shared() {
    auto& root = Slot();
    if (root == nullptr) {
        root = std::make_shared<GRoot>();
    }
    return root;
}

void GRoot::ResetForTests() {
    auto& root = Slot();
    if (root != nullptr) {
        root->Dispose();
    }
    root = std::make_shared<GRoot>();
    GTween::ResetForTests();
    Timers::ResetForTests();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kUiRoot, "engine::ui::GRoot",
                                         &GRoot::ResetForTests};
}  // namespace

GRoot::Hooks GRoot::MakeHooks() {
    Hooks hooks;
    hooks.onPointer = [](const engine::PointerEvent& e) { return GRoot::Inst().HandlePointer(e); };
    hooks.onUpdate = [](float dt) { GRoot::Inst().Update(dt); };
    return hooks;
}

void GRoot::SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode) {
    design_ = {std::max(designWidth, 1), std::max(designHeight, 1)};
    mode_ = mode;
    ApplyScale();
}

void GRoot::SetScreenSize(int widthPx, int heightPx) {
    screen_ = {std::max(widthPx, 1), std::max(heightPx, 1)};
    ApplyScale();
}

void GRoot::ApplyScale() {
    float sx = static_cast<float>(screen_.x) / static_cast<float>(design_.x);
    float sy = static_cast<float>(screen_.y) / static_cast<float>(design_.y);
    switch (mode_) {
        case ScreenMatchMode::MatchWidthOrHeight:
            scale_ = std::min(sx, sy);
            break;
        case ScreenMatchMode::MatchWidth:
            scale_ = sx;
            break;
        case ScreenMatchMode::MatchHeight:
            scale_ = sy;
            break;
    }
    if (!(scale_ > 0.0f)) {
        scale_ = 1.0f;
    }
    SetSize(static_cast<float>(screen_.x) / scale_, static_cast<float>(screen_.y) / scale_);
}

std::shared_ptr<GObject> GRoot::TouchTarget() const {
    if (!touch_.active) {
        return nullptr;
    }
    for (const auto& w : touch_.chain) {
        if (auto o = w.lock(); o != nullptr && !o->IsDisposed()) {
            return o;
        }
    }
    return nullptr;
}

GObject* GRoot::HitObject(GObject& obj, glm::vec2 point) {
    if (!obj.InternalVisible() || !obj.Touchable() || obj.IsDisposed()) {
        return nullptr;
    }
    glm::vec2 local = obj.GlobalToLocal(point);
    auto* com = dynamic_cast<GComponent*>(&obj);
    if (com != nullptr) {
        if (com->Clipping() && !obj.GObject::HitTestLocal(local)) {
            return nullptr;
        }
        std::vector<GObject*> order = com->DrawOrder();
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (GObject* hit = HitObject(**it, point)) {
                return hit;
            }
        }
    }
    return obj.HitTestLocal(local) ? &obj : nullptr;
}

std::shared_ptr<GObject> GRoot::HitTest(glm::vec2 point) {
    if (!Touchable() || !InternalVisible()) {
        return nullptr;
    }
    std::vector<GObject*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (GObject* hit = HitObject(**it, point)) {
            return hit->shared_from_this();
        }
    }
    return shared_from_this();
}

std::vector<std::shared_ptr<GObject>> GRoot::ChainFrom(GObject* obj) {
    std::vector<std::shared_ptr<GObject>> chain;
    for (GObject* o = obj; o != nullptr; o = o->Parent()) {
        chain.push_back(o->shared_from_this());
    }
    return chain;
}

std::vector<std::shared_ptr<GObject>> GRoot::LiveChain() const {
    std::vector<std::shared_ptr<GObject>> chain;
    for (const auto& w : touch_.chain) {
        if (auto o = w.lock(); o != nullptr && !o->IsDisposed()) {
            chain.push_back(std::move(o));
        }
    }
    return chain;
}

EventContext GRoot::MakeContext(std::vector<std::shared_ptr<GObject>> chain) const {
    EventContext ctx;
    ctx.position = touch_.lastPos;
    ctx.screenPosition = touch_.lastScreen;
    ctx.chain = std::move(chain);
    ctx.initiator = ctx.chain.empty() ? nullptr : ctx.chain.front().get();
    return ctx;
}

bool GRoot::HandlePointer(const engine::PointerEvent& event) {
    glm::vec2 p = ScreenToUi(event.position);
    touch_.lastScreen = event.position;
    switch (event.type) {
        case engine::PointerEvent::Type::Down:
            if (touch_.active) {
                // A release we never saw: end that touch without a click.
                touch_.clickCancelled = true;
                Up(touch_.lastPos);
            }
            touch_.lastScreen = event.position;
            Down(p);
            return touch_.active && touch_.aboveUi;
        case engine::PointerEvent::Type::Move:
            if (!touch_.active) {
                return false;
            }
            Move(p);
            return touch_.aboveUi;
        case engine::PointerEvent::Type::Up: {
            if (!touch_.active) {
                return false;
            }
            bool above = touch_.aboveUi;
            Up(p);
            return above;
        }
    }
    return false;
}

void GRoot::Down(glm::vec2 p) {
    touch_ = Touch{};
    touch_.lastScreen = UiToScreen(p);
    auto hit = HitTest(p);
    if (hit == nullptr) {
        return;
    }
    auto chain = ChainFrom(hit.get());
    touch_.active = true;
    // Only controls keep a touch from the scene: a touch on a window's background or
    // on a drag area also reaches the 3D objects below, which check the top window.
    for (const auto& o : chain) {
        if (dynamic_cast<GButton*>(o.get()) != nullptr || dynamic_cast<GList*>(o.get()) != nullptr) {
            touch_.aboveUi = true;
        }
    }
    touch_.downPos = p;
    touch_.lastPos = p;
    for (const auto& o : chain) {
        touch_.chain.push_back(o);
        if (o->Draggable() && touch_.dragTarget.expired()) {
            touch_.dragTarget = o;
        }
    }
    EventContext ctx = MakeContext(std::move(chain));
    Bubble(EventType::TouchBegin, ctx);
}

void GRoot::Move(glm::vec2 p) {
    touch_.lastPos = p;
    float travel = glm::distance(p, touch_.downPos);
    if (travel > ClickCancelDistance) {
        touch_.clickCancelled = true;
    }
    auto drag = touch_.dragTarget.lock();
    if (drag != nullptr && drag->IsDisposed()) {
        drag.reset();
    }
    if (drag != nullptr && !touch_.dragging && travel > DragThreshold) {
        touch_.dragging = true;
        touch_.clickCancelled = true;
        touch_.dragFrom = drag->Position();
        drag->dragging_ = true;
        EventContext ctx = MakeContext({drag});
        drag->DispatchEvent(EventType::DragStart, ctx);
    }
    if (drag != nullptr && touch_.dragging && !drag->IsDisposed()) {
        glm::vec2 from =
            drag->Parent() != nullptr ? drag->Parent()->GlobalToLocal(touch_.downPos) : touch_.downPos;
        glm::vec2 to = drag->Parent() != nullptr ? drag->Parent()->GlobalToLocal(p) : p;
        drag->SetPosition(touch_.dragFrom + (to - from));
        EventContext ctx = MakeContext({drag});
        drag->DispatchEvent(EventType::DragMove, ctx);
    }
    EventContext ctx = MakeContext(LiveChain());
    Bubble(EventType::TouchMove, ctx);
}

void GRoot::Up(glm::vec2 p) {
    touch_.lastPos = p;
    Touch ended = touch_;
    touch_.active = false;
    EventContext endCtx = MakeContext(LiveChain());
    Bubble(EventType::TouchEnd, endCtx);
    if (ended.dragging) {
        if (auto drag = ended.dragTarget.lock(); drag != nullptr && !drag->IsDisposed()) {
            drag->dragging_ = false;
            EventContext ctx = MakeContext({drag});
            drag->DispatchEvent(EventType::DragEnd, ctx);
        }
    }
    std::shared_ptr<GObject> target;
    if (!ended.clickCancelled) {
        auto over = HitTest(p);
        if (over != nullptr) {
            for (const auto& w : ended.chain) {
                auto o = w.lock();
                if (o != nullptr && !o->IsDisposed() && o->OnStage() &&
                    (o == over || over->IsDescendantOf(o.get()))) {
                    target = o;
                    break;
                }
            }
        }
    }
    touch_ = Touch{};
    touch_.lastPos = p;
    touch_.lastScreen = ended.lastScreen;
    if (target != nullptr) {
        EventContext ctx = MakeContext(ChainFrom(target.get()));
        Bubble(EventType::Click, ctx);
    }
}

void GRoot::Update(float unscaledDeltaSeconds) {
    float dt = unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
    Timers::Update(dt);
    GTween::Update(dt);
}

}  // namespace engine::ui
