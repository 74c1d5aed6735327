#pragma once

#include <cstdint>
#include <memory>

#include "core/app/GameCoreBase.h"
#include "engine/time/ScopedTimer.h"

namespace game {

class ClaimBackWnd;
class ClaimTipsWnd;
class CollectRewardWnd;
class ContinueWnd;
class GameOverWnd;
class GuideSteps;
class LayoutLoader;
class LevelRewardWnd;
class LevelWnd;
class PigOverWnd;
class StarRewardWnd;
class TimeContinueWnd;
class Voxa3dGameWnd;

// The game's manager on the bus: it starts a level (and every restart and next
// level), turns a tile tap into a pick through the game window, and ends the
// level in a win or a fail. The game window and the layout loader are made on
// first use and kept for the whole run.
//
// A won level goes through the level window (from level 15 the piggy bank window)
// and the win window to the next level (or home); a failed one through a continue window, which resumes it or
// starts it again. Each window object is made on first use and reopened for later levels.
class GameController : public core::GameCoreBase {
public:
    static constexpr const char* kFailSound = "通用-失败";
    static constexpr const char* kWinSound = "通用-成功过关";
    static constexpr const char* kReviveSound = "通用-复活";
    // What a continue after a time-out adds.
    static constexpr int64_t kExtraTimeMs = 60000;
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
    // After the level window: the piggy window where it exists, then the win window.
    void AfterLevelWnd();
    void ShowGameOver();
    void NextLevel();
    // The continues: the tray tiles back on the board, or a minute more; play resumes.
    void Revive();
    void AddTimeAndResume();
    void Restart();
    // The purchase windows of the two tools; the tool bar shows the new stock once
    // one is gone.
    void OpenClaimBack();
    void OpenClaimTips();
    // The gift windows: the star chest, the level gift and the collection reward.
    void OpenStarReward();
    void OpenLevelReward();
    void OpenCollectReward();

    Voxa3dGameWnd* Window() const { return window_.get(); }
    // The first-run guide; none before the first level start.
    GuideSteps* Guide() const { return guide_.get(); }
    LayoutLoader* Loader() const { return loader_.get(); }
    // A level start asked for before the game scene stood waits for it.
    bool StartPending() const { return startPending_; }
    LevelWnd* LevelWindow() const { return levelWnd_.get(); }
    GameOverWnd* GameOverWindow() const { return gameOverWnd_.get(); }
    ContinueWnd* ContinueWindow() const { return continueWnd_.get(); }
    TimeContinueWnd* TimeContinueWindow() const { return timeContinueWnd_.get(); }
    ClaimBackWnd* ClaimBackWindow() const { return claimBackWnd_.get(); }
    ClaimTipsWnd* ClaimTipsWindow() const { return claimTipsWnd_.get(); }
    PigOverWnd* PigOverWindow() const { return pigOverWnd_.get(); }
    StarRewardWnd* StarRewardWindow() const { return starRewardWnd_.get(); }
    LevelRewardWnd* LevelRewardWindow() const { return levelRewardWnd_.get(); }
    CollectRewardWnd* CollectRewardWindow() const { return collectRewardWnd_.get(); }

protected:
    void RegisterSelf() override;

private:
    // The game scene is loaded and active: a level can be built on its board root.
    static bool GameSceneStands();
    // A level asked for before the game scene stood starts once it stands.
    void StartWhenSceneReady();
    void ListenToGuide();
    // A fail window is up (a full tray and the clock may both end a level in one go).
    bool FailWindowUp() const;
    // The tool bar shows the stock after a purchase window, with its change animation.
    void RefreshTools();
    // Back from STOP to PLAYER, as the base's play does.
    void Resume();

    std::unique_ptr<LayoutLoader> loader_;
    std::unique_ptr<Voxa3dGameWnd> window_;
    std::unique_ptr<GuideSteps> guide_;
    std::unique_ptr<LevelWnd> levelWnd_;
    std::unique_ptr<PigOverWnd> pigOverWnd_;
    std::unique_ptr<GameOverWnd> gameOverWnd_;
    std::unique_ptr<ContinueWnd> continueWnd_;
    std::unique_ptr<TimeContinueWnd> timeContinueWnd_;
    std::unique_ptr<ClaimBackWnd> claimBackWnd_;
    std::unique_ptr<ClaimTipsWnd> claimTipsWnd_;
    std::unique_ptr<StarRewardWnd> starRewardWnd_;
    std::unique_ptr<LevelRewardWnd> levelRewardWnd_;
    std::unique_ptr<CollectRewardWnd> collectRewardWnd_;
    engine::ScopedTimer guideTouch_;
    bool startPending_ = false;
};

}  // namespace game
