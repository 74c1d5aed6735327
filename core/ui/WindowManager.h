#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/app/IManager.h"
#include "core/app/ITickable.h"
#include "core/bus/MsgHandler.h"

namespace engine::ui {
class EventContext;
class GComponent;
}  // namespace engine::ui

namespace core {

class IWindow;

// Keeps the open windows, bottom first in the order they were first opened, under
// one container on the UI root. Each frame it ticks them, reports the banner the
// top window wants every 100 ms and notices 30 s without a touch (then every
// 2200 ms). Windows are owned by their managers; the list only points at them.
class WindowManager : public MsgHandler, public IManager, public ITickable {
public:
    WindowManager();
    ~WindowManager() override;

    static WindowManager* Instance;
    // What the modules above hang on the container's touches; the app's wiring
    // installs them, and none is set until it does.
    // The first touch after an idle notice (ResetIdle).
    static std::function<void()> TouchAfterIdle;
    // Every click that reaches the container, on a window or on the bare container.
    static std::function<void()> ContainerClicked;

    void Init() override;
    bool Tick(float deltaMs) override;

    // The window's component becomes the container's last child; the window joins the list's end.
    void AddWindow(IWindow& window);
    // Disposes the window's component and takes the window off the list.
    void RemoveWindow(IWindow& window);
    bool Contains(const IWindow& window) const;
    const std::vector<IWindow*>& Windows() const { return windows_; }
    std::shared_ptr<engine::ui::GComponent> Container() const { return container_; }

    // From the top down, the first shown window whose banner wish is not "no wish";
    // the bottom window when the walk reaches it, whatever its state; nullptr when
    // the list is empty. Tiles take taps only while this is the game window.
    IWindow* BannerWindow() const;

    // A touch: the idle count starts over; after an idle notice TouchAfterIdle runs.
    void ResetIdle();

    float IdleMs() const { return idleMs_; }
    bool IdleFired() const { return idleFired_; }

    // Drops the instance pointer and the hooks.
    static void ResetForTests();

private:
    void OnContainerClick(engine::ui::EventContext& context);

    std::shared_ptr<engine::ui::GComponent> container_;
    std::vector<IWindow*> windows_;
    float idleMs_ = 0.0f;
    bool idleFired_ = false;
    float adsPosMs_ = 0.0f;
};

}  // namespace core
