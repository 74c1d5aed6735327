#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/app/ITickable.h"
#include "core/ui/IAdsPosProvider.h"
#include "core/ui/IWindow.h"
#include "core/ui/TransitionSet.h"
#include "engine/ui/Timers.h"

namespace engine::ui {
class EventContext;
class GButton;
class GComponent;
class GObject;
}  // namespace engine::ui

namespace core {

// The common life of a screen: its component is built from "UI/" + PackageName on
// the first Open (and again after a destroy), shown full-screen in the window
// manager's container with an entry animation, and closed through an exit
// animation, after which it is destroyed; the window object survives and can be
// opened again.
//
// A close is under way from Close() until the destroy: further Close() calls are
// ignored. Opening the window again during a close cancels it. Destroy() answers
// whether a component was really destroyed; what a window does "on destroy" goes
// in OnDestroyed() (run only then), or in a Destroy() override that checks IsOpen()
// first and ends with BaseWindow::Destroy().
class BaseWindow : public IWindow, public IAdsPosProvider, public ITickable {
public:
    BaseWindow();
    ~BaseWindow() override;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    bool IsShown() const override;
    std::shared_ptr<engine::ui::GComponent> Component() const override { return component_; }

    virtual bool BringToFront() const { return true; }
    virtual bool Batching() const { return true; }
    // The component exists and is not disposed.
    virtual bool IsOpen() const;
    virtual std::string PackageName() const { return {}; }
    virtual std::string ComponentName() const { return {}; }
    // A tap on the bottom panel's "_Blank" closes the window.
    virtual bool BlankCloses() const { return true; }
    uint8_t AdsPos() const override { return 4; }
    // The engine render layer of the window's objects.
    virtual int32_t Layer() const;
    virtual void Close();
    virtual bool Destroy();
    // Invisible, still in the list and still ticked.
    virtual void Hide();
    virtual bool OnHide() { return true; }
    bool Tick(float deltaMs) override;
    void RefreshCoin(int32_t coins) override;
    // What managers call, every time the window should show.
    virtual void Open();
    virtual void SetupInTransitions();
    virtual void SetupOutTransitions();
    virtual void BindBottomPanel();
    virtual void OnBlankClick();
    // Closes 0.2 s after the click, behind the occluder; clicks meanwhile are ignored.
    virtual void OnCloseClick(engine::ui::EventContext& event);
    virtual void BindCoinButton();
    virtual bool OnShown() { return true; }
    // One-time set-up after the component was built; the default sets the texts.
    virtual bool OnOpen();
    virtual void OnBgIcon() {}
    void OnLanguageChanged() override {}
    // After a real destroy (the component is gone).
    virtual void OnDestroyed() {}

    // The bottom panel's "title", by localization key.
    void SetTitle(std::string_view key);
    // The occluder is a full-window blocker on top of the window's children.
    void Occlude();
    void Unocclude();
    bool IsInteractive();

    bool IsClosing() const { return closing_; }
    bool ClosePending() const { return pendingClose_ != 0; }
    const TransitionSet& Transitions() const { return transitions_; }
    std::shared_ptr<engine::ui::GButton> CoinButton() const { return coinButton_; }
    // The coin image pulsed by RefreshCoin and aimed at by coin flights.
    std::weak_ptr<engine::ui::GObject> CoinImage() const { return coinImage_; }
    // Where the coin image stood (global UI coordinates) when the coin button was bound.
    glm::vec2 CoinIconPos() const { return coinIconPos_; }
    int32_t CoinsShown() const { return coinsShown_; }
    std::shared_ptr<engine::ui::GObject> CloseButton() const { return closeButton_; }
    std::shared_ptr<engine::ui::GComponent> BottomPanel() const { return bottomPanel_; }
    std::shared_ptr<engine::ui::GObject> TitleField() const { return title_; }
    std::shared_ptr<engine::ui::GObject> BgIcon() const { return bgIcon_; }
    std::shared_ptr<engine::ui::GComponent> Occluder() const { return occluder_; }

protected:
    // Builds the occluder when the component exists and has none alive; a new one blocks.
    void EnsureOccluder();

    std::shared_ptr<engine::ui::GComponent> component_;
    TransitionSet transitions_;
    std::shared_ptr<engine::ui::GButton> coinButton_;
    std::weak_ptr<engine::ui::GObject> coinImage_;
    glm::vec2 coinIconPos_{0.0f};
    int32_t coinsShown_ = 0;
    std::shared_ptr<engine::ui::GObject> closeButton_;
    std::shared_ptr<engine::ui::GComponent> bottomPanel_;
    std::shared_ptr<engine::ui::GObject> title_;
    std::shared_ptr<engine::ui::GObject> bgIcon_;
    std::shared_ptr<engine::ui::GComponent> occluder_;
    engine::ui::Timers::Handle pendingClose_ = 0;

private:
    bool Build();
    void CancelClose();
    void ForgetParts();

    bool closing_ = false;
};

}  // namespace core
