/*
 * Runs the life of a level from bus messages: an open message loads the layout and sets up the
 * game window, Tick then drives that window while the status is PLAYER, and a win or a fail opens
 * further windows. The callbacks given to those windows lead back here, either to Resume or to a
 * new open message, so a restart, a next level and a first start share OnOpen. OnOpen needs the
 * game scene, and a request that comes too early waits in startPending_ until Tick finds the scene
 * ready.
 */
#include "game/play/GameController.h"

#include <string>

#include "core/bus/IMsg.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgTransform.h"
#include "core/bus/PayloadAs.h"
#include "core/bus/TaskType.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/Timers.h"
#include "game/board/GameScene.h"
#include "game/layout/LayoutLoader.h"
#include "game/play/GuideSteps.h"
#include "game/play/ToolBar.h"
#include "game/play/Voxa3dGameWnd.h"
#include "game/state/GameState.h"
#include "game/windows/ClaimToolWnd.h"
#include "game/windows/CollectRewardWnd.h"
#include "game/windows/ContinueWnd.h"
#include "game/windows/GameOverWnd.h"
#include "game/windows/LevelRewardWnd.h"
#include "game/windows/LevelWnd.h"
#include "game/windows/PigOverWnd.h"
#include "game/windows/StarRewardWnd.h"
#include "game/windows/TimeContinueWnd.h"

namespace game {

using core::IMsg;
using core::IMsgResult;
using core::MsgId;

// Constructor and destructor are defined here and not in the header, because the header only
// forward-declares the window types and unique_ptr needs the complete type wherever it may delete
// its object.
GameController::GameController() = default;

GameController::~GameController() = default;

void GameController::RegisterSelf() {
    // OnClose hides the window but keeps the object, so a null check alone would not tell whether
    // the game is on screen.
    Listen(MsgId::Voxa3dExsit,
           [this](IMsg&) { return core::MsgRstBool::Get(window_ != nullptr && window_->IsShown()); });
    Listen(MsgId::OpenVoxa3d, [this](IMsg& m) { return OnOpen(m); });
    Listen(MsgId::CloseVoxa3d, [this](IMsg& m) { return OnClose(m); });
    Listen(MsgId::Voxa3dTouch, [this](IMsg& m) -> IMsgResult* {
        const auto* touch = core::PayloadAs<core::MsgTransform>(m);
        // No picks while the level is stopped (a fail or a pause), even when a swipe that
        // ended meanwhile has switched board input back on.
        if (touch != nullptr && window_ != nullptr && Status() == core::GameCoreStatus::PLAYER) {
            window_->OnTileTouched(touch->Go);
        }
        return nullptr;
    });
    Listen(MsgId::FailVoxa3d, [this](IMsg& m) -> IMsgResult* {
        const auto* reason = core::PayloadAs<core::MsgInt>(m);
        // A fail message without a number counts as a full tray. TimeBar sends 2, which equals
        // kTimeUp.
        OnFail(reason != nullptr ? reason->value : kTrayFull);
        return nullptr;
    });
    Listen(MsgId::OpenStarReward, [this](IMsg&) -> IMsgResult* {
        OpenStarReward();
        return nullptr;
    });
    Listen(MsgId::OpenLevelReward, [this](IMsg&) -> IMsgResult* {
        OpenLevelReward();
        return nullptr;
    });
    Listen(MsgId::OpenCollectReward, [this](IMsg&) -> IMsgResult* {
        OpenCollectReward();
        return nullptr;
    });
    ListenToGuide();
    GameState::Init();
    GameCoreBase::RegisterSelf();
}

void GameController::ListenToGuide() {
    // The first guided tap: the screen takes no touch for a moment, then the hand shows.
    Listen(MsgId::Voxa3DGuide1, [this](IMsg&) -> IMsgResult* {
        engine::ui::GRoot::Inst().SetTouchable(false);
        // Touch comes back after 0.2 s whether or not there is a window; only the hand depends on
        // window_.
        guideTouch_ = engine::ui::Timers::CallLater(kGuideTouchDelaySeconds, [this] {
            engine::ui::GRoot::Inst().SetTouchable(true);
            if (window_ != nullptr) {
                window_->ShowGuidePointer();
            }
        });
        return nullptr;
    });
    Listen(MsgId::Voxa3DGuide2, [this](IMsg&) -> IMsgResult* {
        if (window_ != nullptr) {
            window_->ShowGuidePointer();
        }
        return nullptr;
    });
    Listen(MsgId::Voxa3DGuide4, [this](IMsg&) -> IMsgResult* {
        if (window_ != nullptr) {
            window_->ShowRotateGuide();
        }
        return nullptr;
    });
    Listen(MsgId::Voxa3DGuide4Stop, [this](IMsg&) -> IMsgResult* {
        // The message counts only from step 4 on. At step 4 Advance sets step to 5 and sends this
        // same message again; that second pass finds step 5, so Advance just clears active and the
        // exchange ends.
        if (guide_ == nullptr || guide_->step <= 3) {
            return nullptr;
        }
        if (GuideSteps::HidePointer) {
            GuideSteps::HidePointer();
        }
        if (window_ != nullptr) {
            window_->HideRotateGuide();
        }
        guide_->Advance();
        return nullptr;
    });
    Listen(MsgId::Voxa3DRefash, [](IMsg&) -> IMsgResult* {
        GameState::play.SetBounds(LayoutLoader::ComputeBounds(GameState::play.layout));
        return nullptr;
    });
}

void GameController::SetStatus(core::GameCoreStatus status) {
    // Board input is on for PLAYER and off for any other status. Resume relies on this override to
    // give the board its input back.
    GameState::SetBoardInput(status == core::GameCoreStatus::PLAYER);
    GameCoreBase::SetStatus(status);
}

IMsgResult* GameController::OnOpen(IMsg& msg) {
    if (!GameSceneStands()) {
        // The launch asks for the first level in the frame that loads the game scene:
        // the level starts as soon as the scene stands, on the board root it brings.
        if (!startPending_) {
            engine::Log::Info("GameController: the level starts once the game scene stands");
        }
        // Repeated requests before the scene stands set the same flag, so they end in a single
        // start. The base's OnOpen is not called for a request that waits.
        startPending_ = true;
        return nullptr;
    }
    // Cleared before the start, so the next Tick does not start the level a second time, even when
    // an ordinary open message got here before StartWhenSceneReady did.
    startPending_ = false;
    core::MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(core::TaskType::Daily_PlayGame),
                                  1, true);
    core::MsgSender::SendNil(MsgId::HideShop);
    core::MsgSender::SendNil(MsgId::HideTaskWnd);
    core::MsgSender::SendNil(MsgId::HideMain);
    core::MsgSender::SendNil(MsgId::ClosePhb);
    // TimeBar lets the clock run only while the level has stars, so this reset also makes a
    // restarted level wait for its first star again.
    GameState::ResetLevelStars();
    if (GameState::progress.level < 1) {
        // A damaged save: the game goes on from the first level.
        engine::Log::Warning("GameController: saved level " + std::to_string(GameState::progress.level) +
                             " is not a level; level 1 starts");
        GameState::progress.level = 1;
    }
    if (loader_ == nullptr) {
        loader_ = std::make_unique<LayoutLoader>();
    }
    if (!loader_->Load(GameState::progress.level)) {
        engine::Log::Error("GameController: level " + std::to_string(GameState::progress.level) +
                           " has no layout: " + loader_->Error());
    }
    if (window_ == nullptr) {
        window_ = std::make_unique<Voxa3dGameWnd>(*this);
    }
    // The window is kept between levels, so the last level's board is cleared before SetupLevel
    // prepares the new one from the layout loaded above.
    window_->ClearBoard();
    window_->Open();
    window_->SetupLevel();
    if (guide_ == nullptr) {
        guide_ = std::make_unique<GuideSteps>();
    }
    // Called at each level start. The first call moves an active guide from step 0 to 1 and sends
    // Voxa3DGuide1, whose listener needs window_ to show the hand. When an earlier run has already
    // started the guide, active is false and nothing happens.
    guide_->Advance();
    return GameCoreBase::OnOpen(msg);
}

IMsgResult* GameController::OnClose(IMsg& msg) {
    core::MsgSender::SendNil(MsgId::OpenMain);
    if (window_ != nullptr) {
        window_->ClearBoard();
        window_->Hide();
    }
    return GameCoreBase::OnClose(msg);
}

bool GameController::Tick(float deltaMs) {
    GameState::Tick(deltaMs);
    // A waiting start is handled before the status is read, so PlayTick below goes by the status
    // that start leaves.
    StartWhenSceneReady();
    if (Status() == core::GameCoreStatus::PLAYER && window_ != nullptr) {
        window_->PlayTick(deltaMs);
    }
    return true;
}

bool GameController::GameSceneStands() {
    const engine::Scene* scene = engine::Scene::Active();
    // All three must hold: a scene is active, no load is pending and its index is the game
    // scene's. A pending load counts as not ready, so no level is built while scenes are changing.
    return scene != nullptr && !scene->LoadPending() && scene->ActiveIndex() == GameScene::kIndex;
}

void GameController::StartWhenSceneReady() {
    if (!startPending_ || !GameSceneStands()) {
        return;
    }
    // The start that was asked for, not a new request: no message goes round again.
    core::MsgNil open;
    open.SetId(MsgId::OpenVoxa3d);
    OnOpen(open);
}

bool GameController::FailWindowUp() const {
    // The window objects stay after use, so being made says nothing; only an open one counts. One
    // that is already closing does not, so a new fail in that moment still opens its window.
    return (continueWnd_ != nullptr && continueWnd_->IsOpen() && !continueWnd_->IsClosing()) ||
           (timeContinueWnd_ != nullptr && timeContinueWnd_->IsOpen() && !timeContinueWnd_->IsClosing());
}

void GameController::OnFail(int32_t reason) {
    if (FailWindowUp()) {
        // The level has failed already (a full tray and the clock in one go).
        return;
    }
    core::MsgSender::PlayClipSound(kFailSound);
    engine::Log::Info("GameController: level " + std::to_string(GameState::progress.level) + " failed (" +
                      (reason == kTrayFull ? std::string("tray full") : std::string("time up")) + ")");
    // Any reason other than kTrayFull takes the time-up branch. Giving up restarts the level in
    // both, while going on returns the tray's tiles or adds time.
    if (reason == kTrayFull) {
        if (continueWnd_ == nullptr) {
            continueWnd_ = std::make_unique<ContinueWnd>();
        }
        continueWnd_->SetContinueAction([this] { Revive(); });
        continueWnd_->SetGiveUpAction([this] { Restart(); });
        continueWnd_->Open();
    } else {
        if (timeContinueWnd_ == nullptr) {
            timeContinueWnd_ = std::make_unique<TimeContinueWnd>();
        }
        timeContinueWnd_->SetContinueAction([this] { AddTimeAndResume(); });
        timeContinueWnd_->SetGiveUpAction([this] { Restart(); });
        timeContinueWnd_->Open();
    }
    Stop();
}

void GameController::Resume() {
    // Only a stopped level goes back to play; in any other status a continue leaves the status
    // alone.
    if (Status() == core::GameCoreStatus::STOP) {
        SetStatus(core::GameCoreStatus::PLAYER);
    }
}

void GameController::Revive() {
    core::MsgSender::PlayClipSound(kReviveSound);
    if (window_ != nullptr) {
        // Asked for while the level is still stopped, so the return of the tiles is under way
        // before picks and PlayTick start again.
        window_->ReturnAllFromTray();
    }
    Resume();
}

void GameController::AddTimeAndResume() {
    core::MsgSender::PlayClipSound(kReviveSound);
    // Comes before play resumes: TimeBar fails a level only when the time falls from above 0, and
    // after a time-out it has run down to 0. With 60000 ms added it is above both 0 and the 30000
    // ms alarm mark, so alarm and fail can both come again.
    GameState::AddTime(kExtraTimeMs);
    Resume();
}

void GameController::Win() {
    GameState::play.levelWon = true;
    engine::Log::Info("GameController: level " + std::to_string(GameState::progress.level) + " won with " +
                      std::to_string(GameState::play.levelStars) + " stars");
    core::MsgSender::PlayClipSound(kWinSound);
    if (levelWnd_ == nullptr) {
        levelWnd_ = std::make_unique<LevelWnd>();
    }
    // Only the first window is opened here. Each later one is opened by the close action of the
    // one before it, so an action that does not lead on would end the chain before NextLevel.
    levelWnd_->SetCloseAction([this] { AfterLevelWnd(); });
    levelWnd_->Open();
}

void GameController::AfterLevelWnd() {
    if (!GameState::PiggyUnlocked()) {
        ShowGameOver();
        return;
    }
    if (pigOverWnd_ == nullptr) {
        pigOverWnd_ = std::make_unique<PigOverWnd>();
    }
    engine::Log::Info("GameController: the piggy bank window comes before the win window");
    // The win window waits for this close action; without the piggy bank it opens straight away
    // above.
    pigOverWnd_->SetCloseAction([this] { ShowGameOver(); });
    pigOverWnd_->Open();
}

void GameController::ShowGameOver() {
    if (gameOverWnd_ == nullptr) {
        gameOverWnd_ = std::make_unique<GameOverWnd>();
    }
    gameOverWnd_->SetNextAction([this] { NextLevel(); });
    gameOverWnd_->Open();
}

void GameController::NextLevel() {
    // Carries no level number: OnOpen reads GameState::progress.level, and neither this method nor
    // Restart changes it. If it holds 5 when the message is handled, level 5 starts.
    core::MsgSender::SendNil(MsgId::OpenVoxa3d);
}

void GameController::Restart() {
    core::MsgSender::SendNil(MsgId::OpenVoxa3d);
}

void GameController::OpenClaimBack() {
    if (claimBackWnd_ == nullptr) {
        claimBackWnd_ = std::make_unique<ClaimBackWnd>();
    }
    // The tool bar reads the stock only in Refresh, so without this call a purchase would not show
    // until something else refreshed it.
    claimBackWnd_->SetCloseAction([this] { RefreshTools(); });
    claimBackWnd_->Open();
}

void GameController::OpenClaimTips() {
    if (claimTipsWnd_ == nullptr) {
        claimTipsWnd_ = std::make_unique<ClaimTipsWnd>();
    }
    claimTipsWnd_->SetCloseAction([this] { RefreshTools(); });
    claimTipsWnd_->Open();
}

// The gift windows check nothing themselves: whoever sends the message has seen the
// gift is due.
void GameController::OpenStarReward() {
    if (starRewardWnd_ == nullptr) {
        starRewardWnd_ = std::make_unique<StarRewardWnd>();
    }
    starRewardWnd_->Open();
}

void GameController::OpenLevelReward() {
    if (levelRewardWnd_ == nullptr) {
        levelRewardWnd_ = std::make_unique<LevelRewardWnd>();
    }
    levelRewardWnd_->Open();
}

void GameController::OpenCollectReward() {
    if (collectRewardWnd_ == nullptr) {
        collectRewardWnd_ = std::make_unique<CollectRewardWnd>();
    }
    collectRewardWnd_->Open();
}

void GameController::RefreshTools() {
    if (window_ != nullptr && window_->Tools() != nullptr) {
        // Passing true lets a changed page play its transition and sound, for example when a
        // purchase takes a tool from none left to uses left.
        window_->Tools()->Refresh(true);
    }
}

}  // namespace game
