#pragma once

#include <memory>

#include "engine/scene/WeakRef.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The object runs the hooks: Awake as soon
// as the component is added (so a component added inside another's Awake is ready
// when that call returns), Start before its first Update, Update once per frame
// while the object is active in the hierarchy and the component enabled,
// OnApplicationFocus when the app gains or loses focus, the mouse hooks when the
// pointer presses or releases on the object's collider, OnDestroy before the
// object goes away.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Expires when the component is destroyed.
    std::weak_ptr<const void> LifeToken() const { return life_; }
    template <class Self>
    WeakRef<Self> WeakSelf(Self* self) const {
        return WeakRef<Self>(self, life_);
    }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // Pressed on this object's collider.
    virtual void OnMouseDown() {}
    // The pointer moved while this object holds the press.
    virtual void OnMouseDrag() {}
    // Released after a press on this object, wherever the pointer is now.
    virtual void OnMouseUp() {}
    // Released over the same collider that was pressed: a tap.
    virtual void OnMouseUpAsButton() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
