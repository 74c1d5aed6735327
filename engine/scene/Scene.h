#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// The objects of the running scene, in creation order. Destroying an object and
// loading a scene take effect at the end of the frame (EndFrame), so the frame's
// walks never meet a freed object.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene most recently constructed (nullptr once it is gone).
    static Scene* Active();

    GameObject& Create(std::string name, Transform* parent = nullptr);
    // Marks obj and its children destroyed now (OnDestroy runs at once); frees them at EndFrame.
    void Destroy(GameObject& obj);

    // The first active object with this name, searching root objects; "A/B/C" walks
    // children by name from a root object named "A". nullptr when there is none.
    GameObject* Find(std::string_view nameOrPath) const;
    // As Find, also among inactive objects.
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;

    size_t ObjectCount() const { return objects_.size(); }
    GameObject& ObjectAt(size_t i) const { return *objects_[i]; }

    // Every live component of exactly this type, in the order they were added.
    template <class T>
    std::vector<T*> ComponentsOf() const {
        std::vector<T*> out;
        ComponentsOf(out);
        return out;
    }
    // The same into a list the caller keeps, so that a frame allocates nothing.
    template <typename T>
    void ComponentsOf(std::vector<T*>& out) const {
        out.clear();
        if (auto it = byType_.find(std::type_index(typeid(T))); it != byType_.end()) {
            out.reserve(it->second.size());
            for (Component* c : it->second) {
                out.push_back(static_cast<T*>(c));
            }
        }
    }

    // Scene loading: what scene index i holds is built by its builder (the game
    // registers them); an index without one loads an empty scene. Load destroys
    // every root object not marked DontDestroyOnLoad (children go with their root)
    // at the end of the frame, then runs the builder.
    using Builder = std::function<void(Scene&)>;
    static void SetBuilder(int index, Builder builder);
    void Load(int index);
    bool LoadPending() const { return pendingLoad_ >= 0; }
    int ActiveIndex() const { return activeIndex_; }

    // Engine side. UpdateObjects runs every live object's components except skip's
    // (the root object runs first on its own); objects created during the walk
    // wait for the next frame.
    void UpdateObjects(const GameObject* skip);
    void SendFocus(bool hasFocus);
    void EndFrame();

    // Forgets the scene builders.
    static void ResetForTests();

private:
    friend class GameObject;
    void Register(Component* c, std::type_index type);
    void Unregister(Component* c, std::type_index type);
    GameObject* FindImpl(std::string_view nameOrPath, bool activeOnly) const;
    void FreeDestroyed();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    int pendingLoad_ = -1;
    int activeIndex_ = 0;
};

}  // namespace engine
