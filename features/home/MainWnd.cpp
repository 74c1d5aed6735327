/*
 * Fills and runs the home screen from the shared game::GameState, and sends messages for what
 * other windows do. OnOpen wires the buttons and builds the tab bar, OnShown redraws counts, lives
 * and collection, and OnTick keeps the timers and button visibility current. The lives label has
 * two writers: the countdown while a life is on its way, and ShowLifeState for the bonus and for
 * full lives. Play and OpenMoreGames hide this window, while the lives and piggy windows open
 * without hiding it.
 */
#include "features/home/MainWnd.h"

#include <algorithm>
#include <string>

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgBus.h"
#include "core/bus/MsgSender.h"
#include "core/data/Localization.h"
#include "core/data/tables/CubeItemTable.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GProgressBar.h"
#include "features/home/BottomBar.h"
#include "features/moregame/MoreGameMgr.h"
#include "features/moregame/MoreGameWnd2.h"
#include "features/online/OnlineTimeBtn.h"
#include "game/windows/ClaimLifeWnd.h"
#include "game/windows/PigRewardWnd.h"

namespace features {
namespace {

using engine::ui::EventContext;
using engine::ui::GComponent;
using engine::ui::GProgressBar;
using game::GameState;

// Asks the handlers one by one whether they take this message, without sending it. With no bus the
// loop does not run and the answer is false.
bool SomeoneListens(core::MsgId id) {
    const core::MsgBus* bus = core::MsgBus::Instance;
    const core::MsgHandlerFunc* fn = nullptr;
    for (size_t i = 0; bus != nullptr && i < bus->HandlerCount(); ++i) {
        const core::IMsgHandler* handler = bus->HandlerAt(i);
        if (handler != nullptr && handler->TryGetHandler(id, fn)) {
            return true;
        }
    }
    return false;
}

void SetBar(const std::shared_ptr<GComponent>& owner, const char* name, double max, double value) {
    auto bar = owner != nullptr ? owner->GetChildAs<GProgressBar>(name) : nullptr;
    if (bar != nullptr) {
        bar->SetMax(max);
        bar->SetValue(value);
    }
}

}  // namespace

MainWnd::MainWnd() = default;
MainWnd::~MainWnd() = default;

// Subtracts in 64 bits and stops at zero: 3 ready and 5 installed give 0, not a negative badge.
int32_t MainWnd::PromotedGames() {
    const auto ready = static_cast<int64_t>(MoreGameMgr::readyGames.size());
    return static_cast<int32_t>(std::max<int64_t>(0, ready - MoreGameWnd2::installedCount));
}

// Uses the component without a null check, so it has to exist by the time this runs. The click
// handlers are added, not replaced, so a second run on the same component would add them again.
void MainWnd::OnOpen() {
    auto com = Component();
    firstRefreshPending = true;
    if (auto play = com->GetChild("_PlayBtn")) {
        play->OnClick().Add([this](EventContext&) { Play(); });
    } else {
        engine::Log::Error("MainWnd: no \"_PlayBtn\"; no level can be started from the home screen");
    }
    if (auto online = com->GetChildAs<GComponent>("_OnlineTimeBtn")) {
        online_ = std::make_unique<OnlineTimeBtn>(online);
        online_->SetVisible(true);
    }
    if (auto life = com->GetChild("_LifeBtn")) {
        life->OnClick().Add([this](EventContext&) { OpenLives(); });
    }
    bottom_ = std::make_unique<BottomBar>(com->GetChildAs<GComponent>("_BottomBtn"), BottomBar::kHome);
    if (auto setting = com->GetChild("_SettingBtn")) {
        setting->OnClick().Add([](EventContext&) { core::MsgSender::SendNil(core::MsgId::OpenSettingWnd); });
    }
    WireGifts();
    WireCollection();
    if (auto more = com->GetChild("_MoreGameBtn")) {
        more->OnClick().Add([this](EventContext&) { OpenMoreGames(); });
    }
    ShowCounts();
}

void MainWnd::WireGifts() {
    auto com = Component();
    if (auto star = com->GetChild("_StarRewardBtn")) {
        // The cost is tested at the tap, not when wiring, so stars earned since then count at
        // once. Below the cost the tap does nothing.
        star->OnClick().Add([](EventContext&) {
            if (GameState::progress.stars >= kStarChestCost) {
                core::MsgSender::SendNil(core::MsgId::OpenStarReward);
            }
        });
    }
    if (auto level = com->GetChild("_LevelRewardBtn")) {
        level->OnClick().Add([](EventContext&) {
            if (GameState::progress.levelGift >= kLevelGiftDue) {
                core::MsgSender::SendNil(core::MsgId::OpenLevelReward);
            }
        });
    }
    if (auto pig = com->GetChild("_PigBtn")) {
        pig->OnClick().Add([this](EventContext&) { OpenPiggy(); });
    }
}

void MainWnd::WireCollection() {
    auto com = Component();
    auto bar = com->GetChildAs<GComponent>("_CollectBar");
    if (bar == nullptr) {
        return;
    }
    if (auto claim = bar->GetChild("_CollectBtn")) {
        claim->OnClick().Add([](EventContext&) {
            if (GameState::CollectComplete()) {
                core::MsgSender::SendNil(core::MsgId::OpenCollectReward);
            }
        });
    }
}

void MainWnd::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto label = com->GetChild("_LevelLabel")) {
        core::SetMText(*label, "关卡[大]");
    }
    if (auto star = com->GetChild("_StarRewardBtn")) {
        core::SetMText(*star, "星星宝箱");
    }
    if (auto level = com->GetChild("_LevelRewardBtn")) {
        core::SetMText(*level, "关卡礼包");
    }
    if (bottom_ != nullptr) {
        bottom_->SetLabels();
    }
    // The text for full lives is localized too, so it has to be looked up again.
    ShowLifeState();
}

void MainWnd::ShowCounts() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto num = com->GetChild("_LevelNum")) {
        num->SetText(std::to_string(GameState::progress.level));
    }
    if (auto stars = com->GetChild("_StarBtn")) {
        stars->SetText(std::to_string(GameState::progress.stars));
    }
    if (auto lives = com->GetChild("_LifeBtn")) {
        lives->SetText(std::to_string(GameState::progress.lives));
    }
    SetBar(com->GetChildAs<GComponent>("_StarRewardBtn"), "bar", kStarChestCost, GameState::progress.stars);
    SetBar(com->GetChildAs<GComponent>("_LevelRewardBtn"), "bar", kLevelGiftDue,
           GameState::progress.levelGift);
    if (auto pig = com->GetChild("_PigBtn")) {
        pig->SetVisible(GameState::PiggyUnlocked());
    }
}

// The bonus is tested first, so it wins over full lives. With neither, the label is left to the
// countdown in OnTick.
void MainWnd::ShowLifeState() {
    auto com = Component();
    auto desc = com != nullptr ? com->GetChildByPath("_LifeBtn._DescLabel") : nullptr;
    if (desc == nullptr) {
        return;
    }
    std::string text;
    if (GameState::progress.bonusMs > 0) {
        text = kInfiniteLives;
    } else if (GameState::LivesFull()) {
        text = core::Localization::Get(kLivesFullKey).value_or(std::string());
    } else {
        return;
    }
    if (desc->Text() != text) {
        desc->SetText(text);
    }
}

void MainWnd::OnShown() {
    ShowCounts();
    if (bottom_ != nullptr) {
        // A tap that left for another tab moved the bar's current tab there. Without this, after a
        // visit to the shop a touch on the shop tab would count as already selected and open
        // nothing.
        bottom_->Select(BottomBar::kHome);
    }
    lifeCountdown_ = core::CountdownText();
    ShowLifeState();
    ShowCollection();
}

void MainWnd::ShowCollection() {
    auto com = Component();
    const bool active = GameState::CollectActive();
    if (engine::ui::Controller* model = com->GetController("_Model")) {
        model->SetSelectedIndex(active ? 1 : 0);
    }
    auto bar = com->GetChildAs<GProgressBar>("_CollectBar");
    if (!active || bar == nullptr) {
        return;
    }
    bar->SetMax(GameState::CollectTarget());
    bar->TweenValue(GameState::CollectCount(), kCollectTweenSeconds);
    if (auto claim = bar->GetChildAs<GComponent>("_CollectBtn")) {
        if (engine::ui::Controller* done = claim->GetController("_Model")) {
            done->SetSelectedIndex(GameState::CollectComplete() ? 1 : 0);
        }
    }
    if (auto icon = bar->GetChild("icon")) {
        // An empty name clears the icon instead of asking for the bare folder path.
        const std::string name = core::CubeItemTable::Instance().GetIconName(GameState::CollectIcon());
        icon->SetIcon(name.empty() ? std::string() : "skins3/" + name);
    }
}

void MainWnd::OnTick(float deltaMs) {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    // Only the online gift depends on the window being shown; the steps below need just the
    // component.
    if (IsShown() && online_ != nullptr) {
        online_->Tick(deltaMs);
    }
    if (auto desc = com->GetChildByPath("_LifeBtn._DescLabel")) {
        // No life comes back during the bonus: the timer stays "∞" then; lives that
        // fill up while the screen is shown show as full at once.
        if (GameState::progress.bonusMs <= 0 && !GameState::LivesFull()) {
            lifeCountdown_.Update(*desc, GameState::MsUntilNextLife(), 0.0f);
        } else {
            ShowLifeState();
        }
    }
    if (auto time = com->GetChildByPath("_CollectBar._TimeLabel")) {
        collectCountdown_.Update(*time, GameState::CollectTimeLeft(), 0.0f);
    }
    if (auto pig = com->GetChild("_PigBtn")) {
        pig->SetVisible(GameState::PiggyUnlocked());
    }
    // Not forced, so the visibility is worked out again on each tick but the number is usually
    // left alone.
    RefreshMoreGame(false);
}

void MainWnd::RefreshLives() {
    // The lives window is refreshed on its own, before the check for this window's component.
    if (lives_ != nullptr && lives_->IsOpen()) {
        lives_->RefreshLives();
    }
    auto com = Component();
    if (auto lives = com != nullptr ? com->GetChild("_LifeBtn") : nullptr) {
        lives->SetText(std::to_string(GameState::progress.lives));
    }
}

void MainWnd::RefreshMoreGame(bool forced) {
    auto com = Component();
    auto more = com != nullptr ? com->GetChild("_MoreGameBtn") : nullptr;
    if (more == nullptr) {
        return;
    }
    // Read before SetVisible, since the number is written when the button turns from hidden to
    // visible.
    const bool wasVisible = more->Visible();
    const int32_t waiting = PromotedGames();
    bool canOpen = false;
    // With no game waiting the question is not sent. No answer counts as a no, so the button
    // hides.
    if (waiting > 0) {
        core::IMsgResult* r = core::MsgSender::SendNil(core::MsgId::MoreGameCanOpen);
        canOpen = r != nullptr && r->AsBool();
    }
    const bool visible = waiting > 0 && canOpen;
    more->SetVisible(visible);
    // A count that goes from 2 to 3 while the button stays visible is not written until a forced
    // refresh or until the button has been hidden and shown again. The first refresh writes the
    // number even when the button is hidden.
    if (forced || firstRefreshPending || (visible && !wasVisible)) {
        more->SetText(std::to_string(waiting));
        firstRefreshPending = false;
    }
}

void MainWnd::Play() {
    // Hide at the end of this method makes a further tap stop here, before a second life is taken.
    if (IsClosing() || !IsShown()) {
        return;
    }
    // Read once, so the lives check and the charge agree. After a win the level opens even with 0
    // lives and takes none; otherwise, with 1 life left, the check passes and that life is paid.
    const bool won = GameState::play.levelWon;
    if (GameState::progress.lives <= 0 && !won) {
        engine::Log::Info("MainWnd: no life left; the lives window opens");
        OpenLives();
        return;
    }
    if (!won) {
        GameState::AddLives(-1);
    }
    core::MsgSender::SendNil(core::MsgId::OpenVoxa3d);
    Hide();
}

void MainWnd::OpenLives() {
    if (lives_ == nullptr) {
        lives_ = std::make_unique<game::ClaimLifeWnd>();
    }
    lives_->Open();
}

void MainWnd::OpenPiggy() {
    if (piggy_ == nullptr) {
        piggy_ = std::make_unique<game::PigRewardWnd>();
    }
    piggy_->Open();
}

void MainWnd::OpenMoreGames() {
    // The other games' window answers nothing when it opens: ask first whether anyone shows it,
    // so that a missing window never leaves the home screen hidden.
    if (!SomeoneListens(core::MsgId::MoreGameOpen)) {
        engine::Log::Warning("MainWnd: no window of other games listens; the home screen stays");
        core::MsgSender::UmengLog("OpenMoreGameWnd", "MainWnd");
        return;
    }
    Hide();
    // Held weakly, so that the waiting callback does not keep the component alive.
    std::weak_ptr<GComponent> shown = Component();
    core::MsgSender::SendCallBackBool(core::MsgId::MoreGameOpen, [this, shown](bool) {
        // The lock comes first: when the component is gone, the test ends before this is touched.
        // A component that was replaced or disposed of meanwhile does not reopen the window
        // either.
        if (auto com = shown.lock(); com != nullptr && com == Component() && !com->IsDisposed()) {
            Open();
        }
    });
    core::MsgSender::UmengLog("OpenMoreGameWnd", "MainWnd");
}

}  // namespace features
