/*
 * Runs the engine's frame and gathers what arrives between frames. SetFocus leaves a flag, while
 * PostHostCall and PostTask fill two queues under one mutex; Step empties them at fixed points, on
 * the thread that calls it. A press on a scene object is held as a weak reference from Down
 * through Move to Up, so later pointer events reach the object first hit.
 */
#include "engine/app/App.h"

#include <atomic>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Read by host threads that post answers.
std::atomic<App*> current{nullptr};

}  // namespace

App::App(Clock* clock) : scene_(std::make_unique<Scene>()) {
    Time::SetClock(clock);
    root_ = &scene_->Create("main");
    // Scene loads must spare this object, since root_ is a plain pointer used in every step.
    root_->MarkDontDestroyOnLoad();
    current = this;
}

App::~App() {
    // The scene goes first: components may still read the clock while they go.
    scene_.reset();
    Time::SetClock(nullptr);
    App* self = this;
    // Clears the pointer only if it still names this app, so a newer app stays current. The
    // exchange writes into its first argument on failure, hence the local copy.
    current.compare_exchange_strong(self, nullptr);
}

App* App::Current() {
    return current;
}

void App::SetFocus(bool hasFocus) {
    // Only changes are noted, and one flag covers several: focus lost and regained between two
    // steps sends a single true.
    if (hasFocus != hasFocus_) {
        hasFocus_ = hasFocus;
        focusPending_ = true;
    }
}

void App::PostHostCall(std::string objectName, std::string method, MessageArg arg) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    hostCalls_.push_back(HostCall{std::move(objectName), std::move(method), std::move(arg)});
}

void App::PostTask(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    tasks_.push_back(std::move(task));
}

// Counts the calls by name only; waiting tasks are not included.
size_t App::PendingHostCalls() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return hostCalls_.size();
}

GameObject* App::ObjectUnderPointer(const glm::vec2& position) const {
    Camera* cam = Camera::Main();
    if (cam == nullptr) {
        return nullptr;
    }
    RaycastHit hit;
    Ray ray = cam->ScreenPointToRay(position);
    // The ray reaches no farther than the camera's far plane and tests only the layers in its
    // culling mask, so what the camera does not draw takes no presses.
    if (!Physics::Raycast(ray, hit, cam->FarClipPlane(), cam->CullingMask())) {
        return nullptr;
    }
    return &hit.collider->GetGameObject();
}

void App::DeliverPointer(const PointerEvent& e) {
    bool consumed = ui_.onPointer ? ui_.onPointer(e) : false;
    switch (e.type) {
        case PointerEvent::Type::Down: {
            // Forgets the former press even when the UI takes this one, so the moves that follow
            // cannot drag an old object.
            pressed_.Reset();
            if (consumed) {
                return;
            }
            if (GameObject* obj = ObjectUnderPointer(e.position)) {
                pressed_ = obj->Weak();
                obj->ForEachEnabled([](Component& c) { c.OnMouseDown(); });
            }
            return;
        }
        case PointerEvent::Type::Move: {
            // The target is the object pressed, not the one now under the pointer; it is null once
            // that object is gone.
            if (GameObject* obj = pressed_.Get(); obj != nullptr && !consumed) {
                obj->ForEachEnabled([](Component& c) { c.OnMouseDrag(); });
            }
            return;
        }
        case PointerEvent::Type::Up: {
            GameObject* obj = pressed_.Get();
            // Released before the handlers run, so PressedObject already gives nullptr inside
            // OnMouseUp.
            pressed_.Reset();
            if (obj == nullptr) {
                return;
            }
            // OnMouseUp may destroy the object. The token tells whether the memory still exists,
            // and must be tested before IsDestroyed touches obj.
            auto token = obj->LifeToken();
            obj->ForEachEnabled([](Component& c) { c.OnMouseUp(); });
            if (!consumed && !token.expired() && !obj->IsDestroyed() &&
                ObjectUnderPointer(e.position) == obj) {
                obj->ForEachEnabled([](Component& c) { c.OnMouseUpAsButton(); });
            }
            return;
        }
    }
}

void App::DeliverHostCalls() {
    // Calls posted while these run wait for the next frame.
    std::vector<HostCall> calls;
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers only the swap. A call or task that posts again while it runs would
        // otherwise wait on the mutex its own thread holds.
        std::lock_guard<std::mutex> lock(hostMutex_);
        calls.swap(hostCalls_);
        tasks.swap(tasks_);
    }
    for (const HostCall& call : calls) {
        // Looked up at delivery, not at posting, and inactive objects are found too.
        GameObject* target = scene_->FindIncludingInactive(call.objectName);
        if (target == nullptr) {
            Log::Warning("host call " + call.method + " for missing object " + call.objectName + " dropped");
            continue;
        }
        target->SendMessage(call.method, call.arg);
    }
    for (const auto& task : tasks) {
        task();
    }
}

void App::Step() {
    Time::BeginFrame();
    Input::BeginFrame();
    ++frames_;
    if (focusPending_) {
        focusPending_ = false;
        scene_->SendFocus(hasFocus_);
    }
    // Delivery may add events for the next frame; this frame's list stays as it is.
    const std::vector<PointerEvent> events = Input::FrameEvents();
    for (const PointerEvent& e : events) {
        DeliverPointer(e);
    }
    if (ui_.onUpdate) {
        ui_.onUpdate(Time::UnscaledDeltaTime());
    }
    root_->RunUpdate();
    scene_->UpdateObjects(root_);
    HttpClient::DeliverFinished();
    if (net_) {
        net_();
    }
    DeliverHostCalls();
    if (render_) {
        render_();
    }
    scene_->EndFrame();
}

}  // namespace engine
