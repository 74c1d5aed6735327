/*
 * Runs a scene object's components and named messages through its life. Attach sets the owner,
 * registers the component with the scene and calls Awake; RunUpdate later calls Start before a
 * component's first Update. MarkDestroyed flags the object and its children and runs OnDestroy but
 * frees nothing; the destructor unlinks the transform and unregisters the components. Hooks may
 * add components, so the loops that call them go by index.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    if (transform_.parent_ != nullptr) {
        transform_.parent_->DetachChild(&transform_);
        transform_.parent_ = nullptr;
    }
    // Children are not freed here. Clearing their parent_ keeps their own destructors from calling
    // DetachChild on a freed parent.
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
    }
    transform_.children_.clear();
    // Components go in reverse order of adding: a later one may lean on an earlier one.
    while (!components_.empty()) {
        Entry& last = components_.back();
        // Unregister needs the pointer, so it comes before pop_back frees the component; the
        // scene's type lists then hold no dangling entry.
        scene_->Unregister(last.component.get(), last.type);
        components_.pop_back();
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (!o.active_ || o.destroyed_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetLayer(int32_t layer) {
    // The range keeps shifts by the layer, as in Physics::Raycast, within a 32-bit mask.
    if (layer < 0 || layer > 31) {
        Log::Warning("GameObject::SetLayer: layer " + std::to_string(layer) + " of " + name_ +
                     " is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(Entry{std::move(component), type});
    // Registered before Awake, so a ComponentsOf call made inside Awake already finds this
    // component.
    scene_->Register(c, type);
    c->Awake();
}

void GameObject::AddMessageReceiver(std::string method, const Component* owner, MessageReceiver receiver) {
    receivers_.push_back(Receiver{std::move(method), owner, std::move(receiver)});
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    bool received = false;
    // The weak token outlives the object, so after each call it tells whether receivers_ and name_
    // may still be read.
    auto token = LifeToken();
    // A receiver may add receivers (or destroy this object): walk by index, copy the call.
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (receivers_[i].method != method) {
            continue;
        }
        received = true;
        MessageReceiver fn = receivers_[i].fn;
        fn(arg);
        if (token.expired()) {
            return true;
        }
    }
    if (!received) {
        Log::Warning("SendMessage " + std::string(method) + " has no receiver on " + name_);
    }
    return received;
}

void GameObject::RunUpdate() {
    // Components added during the walk lie past count and wait for the next run.
    size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component& c = *components_[i].component;
        if (destroyed_ || !ActiveInHierarchy()) {
            return;
        }
        if (!c.enabled_) {
            continue;
        }
        if (!c.started_) {
            // Set before the call, so a Start that disables its own component is not repeated when
            // the component is enabled again.
            c.started_ = true;
            c.Start();
            if (destroyed_ || !c.enabled_) {
                continue;
            }
        }
        c.Update();
    }
}

void GameObject::RunFocus(bool hasFocus) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i].component;
        if (c.enabled_) {
            c.OnApplicationFocus(hasFocus);
        }
    }
}

void GameObject::ForEachEnabled(const std::function<void(Component&)>& hook) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (destroyed_) {
            return;
        }
        Component& c = *components_[i].component;
        if (c.enabled_) {
            hook(c);
        }
    }
}

void GameObject::MarkDestroyed() {
    if (destroyed_) {
        return;
    }
    // Set before the hooks, so an OnDestroy that destroys this object again returns at once.
    destroyed_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i].component->OnDestroy();
    }
    receivers_.clear();
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->GetGameObject().MarkDestroyed();
    }
}

}  // namespace engine
