/*
 * Owns the scene's objects and drives them through a frame. Create appends to objects_,
 * UpdateObjects and SendFocus walk that list, and Destroy and Load only mark work that EndFrame
 * carries out. The objects add and remove their components in byType_, which answers ComponentsOf.
 * The builders are shared by all scenes, while a pending load belongs to one scene.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

Scene* activeScene = nullptr;

// The map is built on the first call, so SetBuilder also works during static initialisation.
std::map<int, Scene::Builder>& Builders() {
    static std::map<int, Scene::Builder> builders;
    return builders;
}

}  // namespace

Scene::Scene() {
    activeScene = this;
}

Scene::~Scene() {
    // Every object is marked before one is freed, so OnDestroy hooks run while the other objects
    // still exist.
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->MarkDestroyed();
    }
    // Free children before parents so no object outlives the scene's tables.
    while (!objects_.empty()) {
        std::unique_ptr<GameObject> last = std::move(objects_.back());
        objects_.pop_back();
        last.reset();
    }
    // A scene constructed later may have taken over as the active one; it is left in place.
    if (activeScene == this) {
        activeScene = nullptr;
    }
}

Scene* Scene::Active() {
    return activeScene;
}

GameObject& Scene::Create(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    if (parent != nullptr) {
        obj.GetTransform().SetParent(parent, false);
    }
    return obj;
}

void Scene::Destroy(GameObject& obj) {
    if (&obj.GetScene() != this) {
        Log::Error("Scene::Destroy: " + obj.Name() + " belongs to another scene");
        return;
    }
    obj.MarkDestroyed();
}

GameObject* Scene::FindImpl(std::string_view nameOrPath, bool activeOnly) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    size_t slash = nameOrPath.find('/');
    // "A/B/C" gives first "A" and leaves "B/C" for Transform::Find. Without a slash, find returns
    // npos and first is the whole name.
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& obj : objects_) {
        if (obj->IsDestroyed() || obj->Name() != first) {
            continue;
        }
        if (slash == std::string_view::npos) {
            if (activeOnly && !obj->ActiveInHierarchy()) {
                continue;
            }
            return obj.get();
        }
        // A path must start at a root, whereas a plain name matches an object at any depth. When
        // this root lacks the rest of the path, the search goes on to the next root of the same
        // name.
        if (obj->GetTransform().Parent() != nullptr) {
            continue;
        }
        Transform* t = obj->GetTransform().Find(nameOrPath.substr(slash + 1));
        if (t != nullptr && !t->GetGameObject().IsDestroyed() &&
            (!activeOnly || t->GetGameObject().ActiveInHierarchy())) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    return FindImpl(nameOrPath, true);
}

GameObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindImpl(nameOrPath, false);
}

void Scene::SetBuilder(int index, Builder builder) {
    Builders()[index] = std::move(builder);
}

void Scene::Load(int index) {
    // Negative values are refused because -1 in pendingLoad_ means that no load is waiting.
    if (index < 0) {
        Log::Error("Scene::Load: no scene " + std::to_string(index));
        return;
    }
    // A second Load in the same frame replaces the first.
    pendingLoad_ = index;
}

void Scene::UpdateObjects(const GameObject* skip) {
    size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        // The raw pointer stays good if an update creates objects and objects_ reallocates, since
        // the object itself does not move.
        GameObject* obj = objects_[i].get();
        if (obj == skip || obj->IsDestroyed() || !obj->ActiveInHierarchy()) {
            continue;
        }
        obj->RunUpdate();
    }
}

void Scene::SendFocus(bool hasFocus) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* obj = objects_[i].get();
        // Inactive objects get the focus call too; only destroyed ones are passed over.
        if (!obj->IsDestroyed()) {
            obj->RunFocus(hasFocus);
        }
    }
}

void Scene::FreeDestroyed() {
    // The dead are moved out and the empty slots erased first, so destructors run while objects_
    // holds no null entry. They are then freed last created first.
    std::vector<std::unique_ptr<GameObject>> dead;
    for (auto& obj : objects_) {
        if (obj->IsDestroyed()) {
            dead.push_back(std::move(obj));
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    while (!dead.empty()) {
        dead.pop_back();
    }
}

void Scene::EndFrame() {
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared before the builder runs, so a Load made by the builder stays pending for the
        // next EndFrame.
        pendingLoad_ = -1;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& obj = *objects_[i];
            if (obj.GetTransform().Parent() == nullptr && !obj.IsDontDestroyOnLoad()) {
                obj.MarkDestroyed();
            }
        }
        // The old objects go before the builder starts, so it finds only the kept ones and its own
        // index in ActiveIndex.
        FreeDestroyed();
        activeIndex_ = index;
        auto& builders = Builders();
        if (auto it = builders.find(index); it != builders.end()) {
            // Called through a copy, so a builder that replaces its own entry with SetBuilder does
            // not destroy the function being run.
            Builder build = it->second;
            build(*this);
        } else {
            Log::Info("Scene::Load: scene " + std::to_string(index) + " has no builder; it starts empty");
        }
    }
    // Frees what Destroy marked during the frame, and anything the builder itself destroyed.
    FreeDestroyed();
}

void Scene::Register(Component* c, std::type_index type) {
    byType_[type].push_back(c);
}

void Scene::Unregister(Component* c, std::type_index type) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        return;
    }
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), c);
    if (pos != list.end()) {
        // erase keeps the remaining order, on which the tie rule in Physics::Raycast depends.
        list.erase(pos);
    }
}

// Only the builders are cleared; a live scene, its objects and activeScene stay as they are.
void Scene::ResetForTests() {
    Builders().clear();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::Scene", &Scene::ResetForTests};
}  // namespace

}  // namespace engine
