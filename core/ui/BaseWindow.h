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
#include "core/ui/TransitionSnapshot.h"
#include "engine/time/ScopedTimer.h"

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
// The life cycle (Open, Close, Destroy, Hide) is the same for every window and is
// not overridden. A window says what it is through the const getters (package,
// component, layer, ...) and adds what it does through the protected hooks, each
// of which does nothing by default and needs no call of the base:
//   OnOpen        once per built component (the texts are set right after it);
//   OnShown       every time the window shows (each Open);
//   OnHide        after Hide made it invisible;
//   OnTick        every frame while it has a component;
//   OnRefreshCoin after the coin button took a new balance (also without a button);
//   OnBeforeClose once per close that really starts (not for a Close() during a
//                 close, nor on a closed window): what a window does when it closes,
//                 as a reward window that pays however it is closed;
//   OnDestroyed   after its component is gone.
//
// A close is under way from Close() until the destroy: further Close() calls are
// ignored. Opening the window again during a close cancels it and the window looks
// as it did before the close began.
//
// The window's handles to the parts of its component (buttons, panel, occluder)
// are weak: the component tree owns them, and a disposed component takes them along.
class BaseWindow : public IWindow, public IAdsPosProvider, public ITickable {
public:
    BaseWindow();
    ~BaseWindow() override;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    // What managers call, every time the window should show.
    void Open();
    // Occludes the window, runs OnBeforeClose, plays the exit and then destroys it;
    // without an exit animation it is destroyed at once.
    void Close();
    // Takes the component away at once; answers whether there was one.
    bool Destroy();
    // Invisible, still in the list and still ticked.
    void Hide();

    bool IsShown() const final;
    std::shared_ptr<engine::ui::GComponent> Component() const final { return component_; }
    // The component exists and is not disposed.
    bool IsOpen() const;
    // Runs OnTick; the answer means nothing to the window manager.
    bool Tick(float deltaMs) final;
    void RefreshCoin(int32_t coins) final;
    void OnLanguageChanged() override {}

    virtual bool BringToFront() const { return true; }
    virtual bool Batching() const { return true; }
    virtual std::string PackageName() const { return {}; }
    virtual std::string ComponentName() const { return {}; }
    // A tap on the bottom panel's "_Blank" closes the window.
    virtual bool BlankCloses() const { return true; }
    uint8_t AdsPos() const override { return 4; }
    // The engine render layer of the window's objects.
    virtual int32_t Layer() const;

    // The bottom panel's "title", by localization key.
    void SetTitle(std::string_view key);
    // The occluder is a full-window blocker on top of the window's children.
    void Occlude();
    void Unocclude();
    bool IsInteractive();

    // From Close() until the destroy; a component disposed from outside ends it too.
    bool IsClosing() const { return closing_ && IsOpen(); }
    bool ClosePending() const { return pendingClose_.Pending(); }
    const TransitionSet& Transitions() const { return transitions_; }
    std::shared_ptr<engine::ui::GButton> CoinButton() const { return coinButton_.lock(); }
    // The coin image pulsed by RefreshCoin and aimed at by coin flights.
    std::weak_ptr<engine::ui::GObject> CoinImage() const { return coinImage_; }
    // Where the coin image stood (global UI coordinates) when the coin button was bound.
    glm::vec2 CoinIconPos() const { return coinIconPos_; }
    int32_t CoinsShown() const { return coinsShown_; }
    std::shared_ptr<engine::ui::GObject> CloseButton() const { return closeButton_.lock(); }
    std::shared_ptr<engine::ui::GComponent> BottomPanel() const { return bottomPanel_.lock(); }
    std::shared_ptr<engine::ui::GObject> TitleField() const { return title_.lock(); }
    std::shared_ptr<engine::ui::GObject> BgIcon() const { return bgIcon_.lock(); }
    std::shared_ptr<engine::ui::GComponent> Occluder() const { return occluder_.lock(); }

protected:
    virtual void OnOpen() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    // The component has a "_BgIcon" (BgIcon()); once per built component, before OnOpen.
    virtual void OnBgIcon() {}
    virtual void OnTick(float /*deltaMs*/) {}
    virtual void OnRefreshCoin(int32_t /*coins*/) {}
    virtual void OnBeforeClose() {}
    virtual void OnDestroyed() {}
    // Choose the entry and exit animations; the defaults take "up_in", "left_in" and
    // "down_out", "right_out" of the component.
    virtual void SetupInTransitions();
    virtual void SetupOutTransitions();

    // From OnBeforeClose: the exit animation starts seconds later (the window plays
    // a farewell of its own first); it stays occluded and closing meanwhile.
    void DelayExit(float seconds);

private:
    bool Build();
    void BindCoinButton();
    void BindBottomPanel();
    void OnBlankClick();
    // Closes 0.2 s after the click, behind the occluder; clicks meanwhile are ignored.
    void OnCloseClick();
    void PlayExit();
    // The coin button's part of RefreshCoin.
    void ShowCoins(int32_t coins);
    void CancelClose();
    void ForgetParts();
    // Builds the occluder when the component exists and has none alive; a new one blocks.
    std::shared_ptr<engine::ui::GComponent> EnsureOccluder();

    std::shared_ptr<engine::ui::GComponent> component_;
    TransitionSet transitions_;
    // What the exit animation sets, as it stood when the exit began.
    TransitionSnapshot beforeExit_;
    std::weak_ptr<engine::ui::GButton> coinButton_;
    std::weak_ptr<engine::ui::GObject> coinImage_;
    glm::vec2 coinIconPos_{0.0f};
    int32_t coinsShown_ = 0;
    std::weak_ptr<engine::ui::GObject> closeButton_;
    std::weak_ptr<engine::ui::GComponent> bottomPanel_;
    std::weak_ptr<engine::ui::GObject> title_;
    std::weak_ptr<engine::ui::GObject> bgIcon_;
    std::weak_ptr<engine::ui::GComponent> occluder_;
    engine::ScopedTimer pendingClose_;
    engine::ScopedTimer delayedExit_;
    bool closing_ = false;
};

}  // namespace core
