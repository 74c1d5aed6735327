#pragma once

#include <cstdint>
#include <vector>

#include "core/bus/TaskData.h"
#include "core/bus/TaskType.h"

namespace features {

// Every task's progress, kept as JSON under "TaskDataMgrKey". Daily tasks count until they reach
// their target on a day, pause for the rest of that day (the day ends at local midnight) and count on
// from where they stood the next day; a claimed task never shows again.
class TaskDataMgr {
public:
    static constexpr const char* kPrefKey = "TaskDataMgrKey";

    // Loads the saved list, or builds one from the "Task" table.
    TaskDataMgr();

    void AddProgress(core::TaskType type, int32_t value, bool add);
    void AddProgress(int32_t type, int32_t value, bool add);
    // One login a local day for the long-running login tasks.
    void CountLogin();
    // Saves a changed list, forgets the days that are over and sends the claimable count.
    void Flush();
    // The open tasks of a page (1 daily, 0 progress, -1 all), one per kind, nearest done first.
    const std::vector<core::TaskData>& GetShowData(int32_t page);

    static bool IsClaimable(const core::TaskData& task);
    // Day of the year (1 to 366) of the local wall clock.
    static int32_t Today();

    std::vector<core::TaskData> tasks;
    std::vector<core::TaskData> shown;
    bool dirty = false;
    int32_t claimableCount = 0;

private:
    void Init();
    void BuildFromTable();
    void SetProgress(core::TaskData& task, int32_t progress);
};

}  // namespace features
