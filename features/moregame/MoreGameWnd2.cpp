/*
 * Splits the ready promoted games into installed and not installed, lists the latter in random
 * order with at most one per group, and sends a tap on a row to the store. OnOpen wires the
 * buttons and the row renderer, then Reinit sorts the games, updates the count text, draws a new
 * order and redraws the rows. A tap raises the game's ClickNum, and a later RefreshShown that
 * finds the game installed turns it into one Download. The lists, the count and the referrer are
 * static, so they outlive a window.
 */
#include "features/moregame/MoreGameWnd2.h"

#include <algorithm>
#include <utility>

#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/data/Random.h"
#include "core/ui/MText.h"
#include "core/ui/UiUtil.h"
#include "core/ui/WindowManager.h"
#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "features/moregame/MoreGameMgr.h"
#include "services/host/SDKUtils.h"

namespace features {

int32_t MoreGameWnd2::installedCount = 0;
std::vector<std::shared_ptr<MoreGame>> MoreGameWnd2::shownGames;
std::vector<int32_t> MoreGameWnd2::shownOrder;
std::string MoreGameWnd2::referrer;

namespace {

const engine::ResetRegistry::Registration kReset{engine::ResetStage::Features, "features::MoreGameWnd2",
                                                 &MoreGameWnd2::ResetForTests};

// One argument fills all five fields: an app com.foo.bar puts com_foo_bar into each. The leading
// ampersand lets the text follow directly on the package name in RenderItem.
constexpr const char* kReferrer =
    "&referrer=utm_source={0}&utm_medium={0}&utm_term={0}&utm_content={0}&utm_campaign={0}";

}  // namespace

MoreGameWnd2::MoreGameWnd2() = default;
MoreGameWnd2::~MoreGameWnd2() = default;

void MoreGameWnd2::ResetForTests() {
    installedCount = 0;
    shownGames.clear();
    shownOrder.clear();
    referrer.clear();
}

// Without a host no game counts as installed, so every ready game goes on to the grouping.
// shownOrder is not rebuilt here; callers that redraw the list need Reinit.
void MoreGameWnd2::RefreshShown() {
    services::ISDKUtils* host = services::SDKUtils::inst();
    installedCount = 0;
    shownGames.clear();
    int32_t visited = 0;
    for (size_t i = 0; i < MoreGameMgr::readyGames.size(); ++i) {
        const std::shared_ptr<MoreGame>& game = MoreGameMgr::readyGames[i];
        if (host != nullptr && host->CheckAppInstalled(game->pkg_name)) {
            ++installedCount;
            // Visits are cleared before the task is sent, so the next refresh does not count the
            // same install again. The amount is per game, not per tap: ClickNum 3 still gives one
            // Download.
            if (game->ClickNum > 0) {
                game->ClickNum = 0;
                core::MsgSender::SendTaskType(core::MsgId::CompleteTask,
                                              static_cast<int32_t>(core::TaskType::Download), 1, true);
                ++visited;
            }
            continue;
        }
        // One game a group: each further game of a group takes the place of the one
        // shown with even odds.
        bool grouped = false;
        // Later games of a group have better odds: with A, B and C in one group, A and B each stay
        // with 1/4 and C with 1/2. A winner takes over the slot, so the list does not grow.
        for (size_t k = 0; k < shownGames.size(); ++k) {
            if (shownGames[k]->game_group != game->game_group) {
                continue;
            }
            // Set before the draw, so a game that loses it is not appended below as a second one
            // of its group.
            grouped = true;
            if (core::Random::Below(2) == 0) {
                break;
            }
            shownGames[k] = game;
        }
        if (!grouped) {
            shownGames.push_back(game);
        }
    }
    core::MsgSender::SendInt(core::MsgId::UpdateMatrixGame, visited);
    core::MsgSender::SendNil(core::MsgId::RefashMainMoreGame);
}

void MoreGameWnd2::OnOpen() {
    Unocclude();
    services::ISDKUtils* host = services::SDKUtils::inst();
    std::string own = host != nullptr ? host->GetPkgName() : std::string();
    std::replace(own.begin(), own.end(), '.', '_');
    const std::string args[] = {own};
    // Built before any row can be tapped, because the tap handler reads this static text at that
    // moment.
    referrer = core::FormatText(kReferrer, args);

    auto com = Component();
    if (com == nullptr) {
        return;
    }
    // The renderer has to be in place before Reinit sets the item count, since the rows get their
    // content from it.
    if (auto list = com->GetChildAs<engine::ui::GList>("_List2")) {
        list->SetItemRenderer([this](int index, engine::ui::GObject& item) { RenderItem(index, item); });
    }
    if (auto start = com->GetChild("_StartBtn")) {
        start->OnClick().Add(
            [](engine::ui::EventContext&) { core::MsgSender::SendNil(core::MsgId::OnYoutube); });
    }
    if (auto more = com->GetChild("_MoreBtn")) {
        more->OnClick().Add([](engine::ui::EventContext&) {
            if (services::ISDKUtils* h = services::SDKUtils::inst()) {
                h->JumpAppStore();
            }
        });
    }
    if (auto panel = BottomPanel()) {
        if (auto desc = panel->GetChild("_DescLab")) {
            desc->OnClick().Add([this](engine::ui::EventContext&) {
                // Set before Close, because OnDestroyed reads the flag to decide whether the task
                // window follows.
                goToTasks = true;
                Close();
                core::MsgSender::UmengLog("JumpTask", "MoreGameToTaskWnd");
            });
        }
    }
    Reinit();
    goToTasks = false;
}

void MoreGameWnd2::Reinit() {
    RefreshShown();
    SetDescText();
    const std::vector<int32_t>& order = core::UiUtil::Shuffle(static_cast<int32_t>(shownGames.size()));
    // Holds positions in shownGames, not games. It is filled after RefreshShown because its length
    // must match the new list.
    shownOrder.assign(order.begin(), order.end());
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    if (auto list = com->GetChildAs<engine::ui::GList>("_List2")) {
        list->SetNumItems(static_cast<int>(shownGames.size()));
        // The item count can stay the same while the games or their order changed, so the rows are
        // redrawn explicitly.
        list->RefreshItems();
    }
}

void MoreGameWnd2::SetDescText() {
    auto panel = BottomPanel();
    auto desc = panel != nullptr ? panel->GetChild("_DescLab") : nullptr;
    if (desc == nullptr) {
        return;
    }
    // Two installed out of five ready games reads 2/5 in red. The second number counts ready games
    // before grouping, so it can exceed the installed and listed games together.
    const std::string count = "[color=#ff0000]" + std::to_string(installedCount) + "/" +
                              std::to_string(MoreGameMgr::readyGames.size()) + "[/color]";
    core::MTextFormat(*desc, "已经下载了{0}个App,领取奖励", count);
}

void MoreGameWnd2::OnLanguageChanged() {
    auto com = Component();
    if (com == nullptr) {
        return;
    }
    SetTitle("更多游戏");
    if (auto start = com->GetChild("_StartBtn")) {
        core::SetMText(*start, "关注我们[大]");
    }
    if (auto more = com->GetChild("_MoreBtn")) {
        core::SetMText(*more, "更多游戏");
    }
    SetDescText();
}

// Rows go through two lookups: with shownOrder {2, 0, 1}, row 0 shows shownGames[2]. Both indices
// are checked because RefreshShown can change shownGames without touching shownOrder.
void MoreGameWnd2::RenderItem(int index, engine::ui::GObject& item) {
    if (index < 0 || static_cast<size_t>(index) >= shownOrder.size()) {
        return;
    }
    const int32_t at = shownOrder[static_cast<size_t>(index)];
    if (at < 0 || static_cast<size_t>(at) >= shownGames.size()) {
        return;
    }
    std::shared_ptr<MoreGame> game = shownGames[static_cast<size_t>(at)];
    if (auto* row = dynamic_cast<engine::ui::GComponent*>(&item)) {
        if (auto icon = row->GetChildAs<engine::ui::GLoader>("icon")) {
            // Cleared first, so a row drawn again for a game without a usable icon path does not
            // keep the previous game's picture.
            icon->SetUrl("");
            if (auto path = MoreGameMgr::IconPath(game->img_url())) {
                icon->SetUrl("file://" + *path);
            }
        }
        if (auto title = row->GetChild("title")) {
            title->SetText(game->name);
        }
        if (auto get = row->GetChild("_GetLabel")) {
            core::SetMText(*get, "下载");
        }
    }
    // Set rather than Add, since a row is rendered repeatedly and must keep a single handler. The
    // lambda holds its own shared pointer, so the game stays alive after shownGames is rebuilt.
    item.OnClick().Set([game](engine::ui::EventContext&) {
        // Stops at INT32_MAX, as signed overflow is undefined. The visit is counted before
        // SaveMoreGame is sent, so a save made in response includes it.
        game->ClickNum = game->ClickNum < INT32_MAX ? game->ClickNum + 1 : game->ClickNum;
        if (services::ISDKUtils* host = services::SDKUtils::inst()) {
            host->JumpAppStoreUrl(game->pkg_name + referrer);
        }
        core::MsgSender::UmengLog("JumMoreGame", game->pkg_name);
        core::MsgSender::SendNil(core::MsgId::SaveMoreGame);
    });
}

void MoreGameWnd2::OnTick(float /*deltaMs*/) {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !IsInteractive()) {
        return;
    }
    core::WindowManager* wm = core::WindowManager::Instance;
    // Just the topmost window reacts to Escape, so one key press does not also close a window
    // underneath.
    if (wm == nullptr || wm->Windows().empty() || wm->Windows().back() != this) {
        return;
    }
    Occlude();
    Close();
}

void MoreGameWnd2::OnDestroyed() {
    // The callback runs before the task window is requested, so whoever opened this window hears
    // of its end first.
    if (closeCallback) {
        closeCallback(true);
    }
    if (goToTasks) {
        core::MsgSender::SendNil(core::MsgId::OpenTaskWnd);
    }
}

}  // namespace features
