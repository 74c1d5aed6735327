#pragma once

#include <cstdint>
#include <memory>

#include "core/app/GameCoreBase.h"
#include "engine/time/ScopedTimer.h"

namespace game {

class GuideSteps;
class LayoutLoader;
class Voxa3dGameWnd;

// The game's manager on the bus: it starts a level (and every restart and next
// level), turns a tile tap into a pick through the game window, and ends the
// level in a win or a fail. The game window and the layout loader are made on
// first use and kept for the whole run.
//
// The level, continue and game-over windows are not here yet: until they are, a
// won level goes straight on to the next one, and a failed one starts again after
// a short pause (both logged).
class GameController : public core::GameCoreBase {
public:
    static constexpr const char* kFailSound = "通用-失败";
    static constexpr const char* kWinSound = "通用-成功过关";
    // Seconds from a fail to the restart while there is no continue window.
    static constexpr float kRestartDelaySeconds = 1.0f;
    // Fail reasons.
    static constexpr int32_t kTrayFull = 1;
    static constexpr int32_t kTimeUp = 2;
    // The first guided tap: how long the screen takes no touch before the hand shows.
    static constexpr float kGuideTouchDelaySeconds = 0.2f;

    GameController();
    ~GameController() override;

    void SetStatus(core::GameCoreStatus status) override;
    core::IMsgResult* OnOpen(core::IMsg& msg) override;
    core::IMsgResult* OnClose(core::IMsg& msg) override;
    bool Tick(float deltaMs) override;

    void OnFail(int32_t reason);
    void Win();
    void NextLevel();
    void Restart();
    // The purchase windows of the two tools (not here yet: logged).
    void OpenClaimBack();
    void OpenClaimTips();

    Voxa3dGameWnd* Window() const { return window_.get(); }
    // The first-run guide; none before the first level start.
    GuideSteps* Guide() const { return guide_.get(); }
    LayoutLoader* Loader() const { return loader_.get(); }
    // The launch's start waits for the game scene.
    bool StartPending() const { return startPending_; }
    bool RestartPending() const { return afterEnd_.Pending(); }

protected:
    void RegisterSelf() override;

private:
    // The first level of the run starts once the game scene stands.
    void StartWhenSceneReady();
    void ListenToGuide();

    std::unique_ptr<LayoutLoader> loader_;
    std::unique_ptr<Voxa3dGameWnd> window_;
    std::unique_ptr<GuideSteps> guide_;
    engine::ScopedTimer afterEnd_;
    engine::ScopedTimer guideTouch_;
    bool startPending_ = false;
};

}  // namespace game
