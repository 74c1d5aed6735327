#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

// What the UI toolkit plugs into the frame.
struct UiHooks {
    // True when the UI consumed the event (it does not reach the scene).
    std::function<bool(const engine::PointerEvent&)> onPointer;
    // The toolkit's timers, tweens and transitions, on unscaled time.
    std::function<void(float unscaledDeltaSeconds)> onUpdate;
};

// The engine's side of the game: the scene with its root object "main" (kept
// through scene loads) and the frame step. The shell calls Step once per frame;
// the engine never loops on its own.
//
// One frame, in this order:
//  1. the clocks advance (Time::BeginFrame) and the queued input is taken
//     (Input::BeginFrame); a focus change is delivered (OnApplicationFocus);
//  2. each pointer event goes to the UI hook; one the UI does not consume is
//     ray-cast from the main camera to the nearest collider, whose object gets
//     OnMouseDown on a press, OnMouseDrag on a move, OnMouseUp on the release
//     (wherever it happens) and OnMouseUpAsButton when the release is over the
//     same object and the UI did not take it;
//  3. the UI update hook, with the unscaled frame time;
//  4. the root object's components in the order they were added (TimeMgr
//     first, which ticks the managers), then every other object's;
//  5. the finished HTTP requests (HttpClient), the net hook, then the host's calls posted with
//     PostHostCall;
//  6. the render hook (none headless);
//  7. destroyed objects are freed and a requested scene load happens.
class App {
public:
    // clock: where time is read (a ManualClock in tests); nullptr for the real one.
    explicit App(Clock* clock = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The app most recently constructed; nullptr once it is gone.
    static App* Current();

    GameObject& Root() { return *root_; }
    Scene& GetScene() { return *scene_; }

    void SetUiHooks(UiHooks hooks) { ui_ = std::move(hooks); }
    void SetRenderHook(std::function<void()> hook) { render_ = std::move(hook); }
    void SetNetHook(std::function<void()> hook) { net_ = std::move(hook); }

    void Step();
    uint64_t FrameCount() const { return frames_; }

    // The host answers later: a call by name on a scene object ("main"),
    // delivered in the next step's host stage. A call for an object that does not
    // exist then is logged and dropped. The host may post from any of its threads.
    void PostHostCall(std::string objectName, std::string method, MessageArg arg = {});
    size_t PendingHostCalls() const;
    // An outside SDK's completion, run at the next step's host stage after the host
    // calls; safe from any thread. Tasks still pending when the app goes are dropped.
    void PostTask(std::function<void()> task);

    // The window gained or lost focus; delivered at the start of the next step.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return hasFocus_; }

    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // The object holding the current press on its collider, or nullptr.
    GameObject* PressedObject() const { return pressed_.Get(); }

private:
    struct HostCall {
        std::string objectName;
        std::string method;
        MessageArg arg;
    };
    void DeliverPointer(const PointerEvent& e);
    GameObject* ObjectUnderPointer(const glm::vec2& position) const;
    void DeliverHostCalls();

    std::unique_ptr<Scene> scene_;
    GameObject* root_ = nullptr;
    UiHooks ui_;
    std::function<void()> render_;
    std::function<void()> net_;
    mutable std::mutex hostMutex_;
    std::vector<HostCall> hostCalls_;
    std::vector<std::function<void()>> tasks_;
    WeakRef<GameObject> pressed_;
    uint64_t frames_ = 0;
    bool hasFocus_ = true;
    bool focusPending_ = false;
    bool quit_ = false;
};

}  // namespace engine
