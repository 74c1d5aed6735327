#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/TaskData.h"
#include "core/ui/BaseWindow.h"

namespace engine::ui {
class GComponent;
class GList;
class GObject;
}  // namespace engine::ui

namespace features {

class BottomBar;
class TaskMgr;

// The task list: the daily goals ("_Tab1", page 1 of "_Page") or the long-running ones ("_Tab2",
// page 0), one row per kind in "_List", nearest done first. A finished row claims its coins, which
// fly into the coin counter; an unfinished one jumps to where the task is done. The bottom tab bar
// on "_BottomBtn" has the task tab selected.
class TaskWnd : public core::BaseWindow {
public:
    static constexpr int32_t kDailyPage = 1;
    static constexpr int32_t kProgressPage = 0;
    static constexpr const char* kHiddenTransition = "Hidden";

    explicit TaskWnd(TaskMgr& mgr);
    ~TaskWnd() override;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "TaskWnd"; }
    uint8_t AdsPos() const override { return 0; }
    bool Batching() const override { return false; }
    bool BlankCloses() const override { return false; }
    void OnLanguageChanged() override;

    // The rows of the selected page, again; nothing without a component.
    void Rebuild();
    // The selected page of "_Page": 1 daily, 0 long-running.
    int32_t SelectedPage() const;
    void SelectPage(int32_t page);
    // The tasks the list shows now, in its order.
    const std::vector<core::TaskData>& Rows() const { return rows_; }
    // The list item showing a task, or null.
    std::shared_ptr<engine::ui::GComponent> ItemOf(int32_t taskId) const;

    // What the "go" button of a task of this kind does.
    void Jump(int32_t taskType);

    BottomBar* Bar() const { return bar_.get(); }

    // Opened from a level: closing the window does not resume the game core.
    bool openedFromGame = false;  // NOLINT(readability-identifier-naming): the name the game gives it

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnDestroyed() override;

private:
    void RenderItem(int index, engine::ui::GObject& item);
    void OnClaim(int32_t taskId, const std::weak_ptr<engine::ui::GComponent>& item);
    void WatchVideoForCoins();
    std::shared_ptr<engine::ui::GList> List() const;

    TaskMgr& mgr_;
    std::unique_ptr<BottomBar> bar_;
    // A copy: the manager's shown list is refilled by every query.
    std::vector<core::TaskData> rows_;
    // Asked once per built component; answers of a window built since are ignored.
    std::shared_ptr<const char> life_;
};

}  // namespace features
