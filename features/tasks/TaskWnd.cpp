/*
 * Shows one page of open tasks in a virtual list and turns taps on its rows into claims or jumps.
 * Rebuild copies the rows from TaskDataMgr, and RenderItem draws each item from the copy by its
 * index, so the copy and the item count have to change together. A claim is booked by TaskMgr
 * while the row fades out, and the end of the fade rebuilds the list. The callbacks for taps, page
 * changes, fades and videos hold a weak token that OnOpen makes and OnDestroyed drops, and they
 * leave the window alone once it has expired.
 */
#include "features/tasks/TaskWnd.h"

#include <algorithm>
#include <string>

#include "core/app/AppParam.h"
#include "core/bus/MsgSender.h"
#include "core/bus/TaskType.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "engine/ui/GObject.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/Transition.h"
#include "features/coins/CoinMgr.h"
#include "features/home/BottomBar.h"
#include "features/tasks/TaskDataMgr.h"
#include "features/tasks/TaskMgr.h"

namespace features {
namespace {

using core::MsgId;
using core::TaskType;

void SetTabTitle(const std::shared_ptr<engine::ui::GComponent>& com, const char* name, const char* key) {
    if (auto tab = com->GetChildAs<engine::ui::GComponent>(name)) {
        if (auto title = tab->GetChild("title")) {
            core::SetMText(*title, key);
        }
    }
}

// Kinds whose "go" simply leaves the window: they are done by playing.
bool JumpCloses(int32_t type) {
    switch (static_cast<TaskType>(type)) {
        case TaskType::Daily_Login:
        case TaskType::Daily_PlayGame:
        case TaskType::Daily_Tools:
        case TaskType::Daily_GetCoin:
        case TaskType::LJ_Login:
        case TaskType::LJ_Time:
        case TaskType::LJ_UseCoin:
        case TaskType::LJ_Continue:
        case TaskType::LJ_CompleteDaily:
            return true;
        default:
            // The range is tested on the raw number, both ends included. Other kinds return false
            // and go on to the switch in Jump.
            return type >= 101 && type <= 107;
    }
}

}  // namespace

TaskWnd::TaskWnd(TaskMgr& mgr) : mgr_(mgr) {}
TaskWnd::~TaskWnd() = default;

// Looked up on each call, so no pointer to the list outlives the window's content. Callers must
// expect null when there is no content or no such child.
std::shared_ptr<engine::ui::GList> TaskWnd::List() const {
    auto com = Component();
    return com != nullptr ? com->GetChildAs<engine::ui::GList>("_List") : nullptr;
}

int32_t TaskWnd::SelectedPage() const {
    auto com = Component();
    engine::ui::Controller* page = com != nullptr ? com->GetController("_Page") : nullptr;
    // The index goes to GetShowData unchanged, so page 1 of the controller has to be the daily one
    // and page 0 the progress one.
    return page != nullptr ? page->SelectedIndex() : kDailyPage;
}

void TaskWnd::SelectPage(int32_t page) {
    auto com = Component();
    if (engine::ui::Controller* c = com != nullptr ? com->GetController("_Page") : nullptr) {
        c->SetSelectedIndex(page);
    }
}

void TaskWnd::OnOpen() {
    auto com = Component();
    // A new token for each opening: callbacks left from an earlier one hold the old token and stay
    // silent.
    life_ = std::make_shared<const char>('\0');
    if (engine::ui::Controller* page = com->GetController("_Page")) {
        std::weak_ptr<const char> life = life_;
        page->OnChanged().Add([this, life](engine::ui::EventContext&) {
            if (!life.expired()) {
                Rebuild();
            }
        });
    } else {
        engine::Log::Warning("TaskWnd: no \"_Page\" controller; the daily goals show");
    }
    if (auto bottom = com->GetChildAs<engine::ui::GComponent>("_BottomBtn")) {
        bar_ = std::make_unique<BottomBar>(bottom, BottomBar::kTasks);
    }
    if (auto list = List()) {
        list->SetVirtual();
        list->SetItemRenderer([this](int index, engine::ui::GObject& item) { RenderItem(index, item); });
    } else {
        engine::Log::Warning("TaskWnd: no \"_List\" to show the tasks in");
    }
}

void TaskWnd::OnShown() {
    if (bar_ != nullptr) {
        bar_->Select(BottomBar::kTasks);
    }
}

void TaskWnd::OnLanguageChanged() {
    SetTitle("任务！");
    if (auto com = Component()) {
        SetTabTitle(com, "_Tab1", "日常");
        SetTabTitle(com, "_Tab2", "进度");
    }
    if (bar_ != nullptr) {
        bar_->SetLabels();
    }
    // The row texts are set in RenderItem, so the rows must be drawn again to change language.
    Rebuild();
}

void TaskWnd::OnDestroyed() {
    bar_.reset();
    // From here on a fade or a video that is still running finds the token expired and no longer
    // touches this window.
    life_.reset();
    rows_.clear();
    // Play is left out for a window opened from a level; OpenMain follows in both cases.
    if (!openedFromGame) {
        core::MsgSender::SendNil(MsgId::Play);
    }
    core::MsgSender::SendNil(MsgId::OpenMain);
}

void TaskWnd::Rebuild() {
    auto list = List();
    if (list == nullptr || mgr_.Data() == nullptr) {
        return;
    }
    // A copy, so an index keeps meaning the same task until the next Rebuild, whatever progress
    // arrives or whoever calls GetShowData in between. It is filled before the count is set,
    // because the list may draw items during that call.
    rows_ = mgr_.Data()->GetShowData(SelectedPage());
    list->SetNumItems(static_cast<int>(rows_.size()));
    // The count can stay the same while the tasks behind it change, so the items are redrawn in
    // any case.
    list->RefreshItems();
}

std::shared_ptr<engine::ui::GComponent> TaskWnd::ItemOf(int32_t taskId) const {
    auto list = List();
    if (list == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].TaskID == taskId) {
            return std::dynamic_pointer_cast<engine::ui::GComponent>(list->GetChildAt(static_cast<int>(i)));
        }
    }
    return nullptr;
}

void TaskWnd::RenderItem(int index, engine::ui::GObject& item) {
    auto* c = dynamic_cast<engine::ui::GComponent*>(&item);
    // An index outside the copied rows is ignored, which leaves the item as it was.
    if (c == nullptr || index < 0 || static_cast<size_t>(index) >= rows_.size()) {
        return;
    }
    const core::TaskData& task = rows_[static_cast<size_t>(index)];
    const core::Task& row = task.Data;
    const bool claimable = TaskDataMgr::IsClaimable(task);

    // Items are reused: a row that faded out for its claim shows the next task in full.
    if (engine::ui::Transition* hidden = c->GetTransition(kHiddenTransition);
        hidden != nullptr && hidden->Playing()) {
        hidden->Stop(true, false);
    }
    c->SetAlpha(1.0F);

    if (auto desc = c->GetChild("desc")) {
        // A target of 0 marks a task whose description is filled with text from StrParams instead
        // of a number.
        if (row.IntParams != 0) {
            core::MTextFormat(*desc, row.Desc, row.IntParams);
        } else {
            core::MTextFormat(*desc, row.Desc, row.StrParams);
        }
    }
    if (auto bar = c->GetChildAs<engine::ui::GProgressBar>("bar")) {
        // A finished task with a target of 0 would show its progress against a maximum of 0, so it
        // is drawn as 1 of 1. A task at 3 of 5 gets a maximum of 5 and a value of 3.
        const bool full = row.IntParams == 0 && claimable;
        bar->SetMax(full ? 1.0 : static_cast<double>(row.IntParams));
        bar->SetValue(full ? 1.0 : static_cast<double>(task.Progress));
    }
    if (auto title = c->GetChild("title")) {
        core::SetMText(*title, row.Name);
    }
    if (auto coins = c->GetChild("coinLab")) {
        coins->SetText("x" + std::to_string(row.Reward));
    }
    // Weak because the handler is stored in a button inside this very item; a strong pointer would
    // form a cycle and keep the item alive.
    std::weak_ptr<engine::ui::GComponent> weakItem =
        std::dynamic_pointer_cast<engine::ui::GComponent>(c->shared_from_this());
    std::weak_ptr<const char> life = life_;
    if (auto claim = c->GetChild("_ClaimBtn")) {
        claim->SetVisible(claimable);
        // OnClaim turns touch off on the claimed row, and the reused item needs it back for its
        // next task.
        claim->SetTouchable(true);
        core::SetMText(*claim, "领取");
        // Set replaces the handler of the task drawn here before; with Add, one tap would also run
        // the handlers of earlier tasks. The ID is captured by value because rows_ may have
        // changed by the time of the tap.
        claim->OnClick().Set([this, life, weakItem, id = task.TaskID](engine::ui::EventContext&) {
            if (!life.expired()) {
                OnClaim(id, weakItem);
            }
        });
    }
    if (auto go = c->GetChild("_GoToBtn")) {
        // The opposite of the claim button's test, so a row offers one of the two at a time.
        go->SetVisible(!claimable);
        core::SetMText(*go, "前往");
        go->OnClick().Set([this, life, type = row.bType](engine::ui::EventContext&) {
            if (!life.expired()) {
                Jump(type);
            }
        });
    }
}

void TaskWnd::OnClaim(int32_t taskId, const std::weak_ptr<engine::ui::GComponent>& weakItem) {
    auto item = weakItem.lock();
    // Nothing is claimed once the item is gone or the window is closing.
    if (item == nullptr || IsClosing()) {
        return;
    }
    glm::vec2 from = core::AppParam::offxy;
    if (auto icon = item->GetChild("icon")) {
        // The middle of the icon in global coordinates: an icon of 80 by 60 gives the local point
        // 40, 30, which is then converted. Without an icon the coins start at offxy.
        from = icon->LocalToGlobal(icon->Size() * 0.5F);
    }
    // A refused claim leaves the row as it is: no fade and no rebuild.
    if (!mgr_.Claim(taskId, from, CoinIconPos(), CoinImage())) {
        return;
    }
    if (auto claim = item->GetChild("_ClaimBtn")) {
        claim->SetTouchable(false);
    }
    std::weak_ptr<const char> life = life_;
    auto gone = [this, life] {
        if (!life.expired()) {
            Rebuild();
        }
    };
    // The row stays for its fade, and the Rebuild at the end drops it, since GetShowData leaves
    // out claimed tasks. Without the transition that happens at once.
    if (engine::ui::Transition* hidden = item->GetTransition(kHiddenTransition)) {
        hidden->Play(gone);
    } else {
        gone();
    }
}

void TaskWnd::Jump(int32_t taskType) {
    // Tested first, because the kinds in the switch below leave the window open.
    if (JumpCloses(taskType)) {
        Close();
        return;
    }
    switch (static_cast<TaskType>(taskType)) {
        case TaskType::Daily_Ads:
        case TaskType::LJ_LookAds:
            WatchVideoForCoins();
            break;
        case TaskType::Daily_Share:
            // No progress is counted here: ShareMgr handles this message and the channel one
            // below, and reports CompleteTask for both.
            core::MsgSender::SendNil(MsgId::OnShare);
            break;
        case TaskType::Youtube:
            core::MsgSender::SendNil(MsgId::OnYoutube);
            break;
        case TaskType::Download:
            core::MsgSender::SendCallBackBool(MsgId::MoreGameOpen, [](bool) {});
            core::MsgSender::SendString2(MsgId::UmengLog, "OtherGame", "task jump");
            break;
        default:
            break;
    }
}

void TaskWnd::WatchVideoForCoins() {
    // The ads manager does not count its videos for the wallet yet: the first video's rate.
    const int32_t coins = CoinMgr::VideoCoinReward(0);
    // The window and the manager can end at different times, so each has its own token: the
    // manager's decides whether coins are paid, the window's only where they fly.
    std::weak_ptr<const char> life = life_;
    TaskMgr* mgr = &mgr_;
    std::weak_ptr<const char> mgrLife = mgr_.Life();
    // Shared by every copy of the callback, so a second call with `watched` true pays nothing.
    auto paid = std::make_shared<bool>(false);
    core::MsgSender::SendCallBackBool(
        MsgId::ShowVideo, [this, life, mgr, mgrLife, coins, paid](bool watched) {
            // The manager is held as a raw pointer, so its token has to be tested before the
            // pointer is used below.
            if (!watched || *paid || mgrLife.expired()) {
                return;
            }
            *paid = true;
            // Without the window the coins still come, with no icon to fly into.
            const bool here = !life.expired();
            mgr->FlyCoins(coins, core::AppParam::offxy, here ? CoinIconPos() : core::AppParam::offxy,
                          here ? CoinImage() : std::weak_ptr<engine::ui::GObject>());
        });
}

}  // namespace features
