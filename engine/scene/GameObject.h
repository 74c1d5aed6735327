#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// The argument of a call by name (the host's answers, "GameMain"'s three integers).
using MessageArg = std::variant<std::monostate, int32_t, float, std::string, std::vector<int32_t>>;

// A scene object: a name, an active flag, a render layer, a transform and the
// components in the order they were added. Objects are created and owned by a
// Scene; destroying one destroys its children and frees them at the end of the frame.
class GameObject {
public:
    // Use Scene::Create.
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "MainCamera" marks the camera Camera::Main answers.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return active_; }
    // Active itself, every ancestor active, and not destroyed.
    bool ActiveInHierarchy() const;
    void SetActive(bool on) { active_ = on; }

    // 0..31; cameras draw and ray casts hit the layers in their masks.
    int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer);

    // Survives Scene::Load, with its children.
    bool IsDontDestroyOnLoad() const { return keepOnLoad_; }
    void MarkDontDestroyOnLoad() { keepOnLoad_ = true; }
    bool IsDestroyed() const { return destroyed_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    std::weak_ptr<const void> LifeToken() const { return life_; }
    WeakRef<GameObject> Weak() { return WeakRef<GameObject>(this, life_); }

    // Constructs the component, attaches it and runs its Awake before returning.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), std::type_index(typeid(T)));
        return ref;
    }
    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& entry : components_) {
            if (auto* c = dynamic_cast<T*>(entry.component.get())) {
                return c;
            }
        }
        return nullptr;
    }
    // Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* c = GetComponent<T>()) {
            return c;
        }
        for (size_t i = 0; i < transform_.ChildCount(); ++i) {
            if (T* c = transform_.GetChild(i)->GetGameObject().GetComponentInChildren<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t i) const { return *components_[i].component; }

    // Call by name: the host's answers and the engine's messages arrive as a
    // method name and an argument. Receivers registered by a component go away
    // with it. SendMessage calls every receiver of the name in registration order
    // and says whether there was one (a call nobody receives is logged).
    using MessageReceiver = std::function<void(const MessageArg&)>;
    void AddMessageReceiver(std::string method, const Component* owner, MessageReceiver receiver);
    bool SendMessage(std::string_view method, const MessageArg& arg = {});

    // Engine side: run the per-frame hooks of the components that exist now.
    void RunUpdate();
    void RunFocus(bool hasFocus);
    // Engine side: calls hook on every enabled component (the mouse hooks).
    void ForEachEnabled(const std::function<void(Component&)>& hook);

private:
    friend class Scene;
    struct Entry {
        std::unique_ptr<Component> component;
        std::type_index type;
    };
    struct Receiver {
        std::string method;
        const Component* owner;
        MessageReceiver fn;
    };

    void Attach(std::unique_ptr<Component> component, std::type_index type);
    void MarkDestroyed();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool keepOnLoad_ = false;
    bool destroyed_ = false;
    int32_t layer_ = 0;
    Transform transform_;
    std::vector<Entry> components_;
    std::vector<Receiver> receivers_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace engine
