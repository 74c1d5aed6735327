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
    // The coins of claimed tasks that have not reached the wallet yet: a claim's coins fly first
    // and are paid as they land, so a launch that ends during the flight leaves them owed here.
    static constexpr const char* kOwedKey = "TaskDataMgrOwed";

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

    // Takes a claimable task's reward: the task is claimed and its coins are owed, both written at
    // once so that no later save holds one without the other. Answers the coins, or -1 when the
    // task is unknown, unfinished or claimed already (a second tap).
    int32_t Claim(int32_t taskId);
    // Coins that are on their way to the wallet (a claim's, a task video's): owed until Pay.
    void Owe(int32_t coins);
    // Pays coins that Claim or Owe made owed (the claim's coin flight has landed). Coins the wallet does
    // not take stay owed and are paid by PayOwed.
    void Pay(int32_t coins);
    // Pays what an earlier launch left owed, once the wallet takes it; true when nothing is owed
    // from before any more. Coins of this launch's flights wait for their landing.
    bool PayOwed();
    // Owed coins: from earlier launches (or refused by the wallet) and in flight now.
    int32_t OwedFromBefore() const { return owedBefore_; }
    int32_t InFlight() const { return inFlight_; }

    static bool IsClaimable(const core::TaskData& task);
    // Day of the year (1 to 366) of the local wall clock.
    static int32_t Today();

    std::vector<core::TaskData> tasks;
    std::vector<core::TaskData> shown;
    bool dirty = false;
    int32_t claimableCount = 0;

private:
    void Init();
    void LoadOwed();
    void StoreOwed();
    void BuildFromTable();
    void SetProgress(core::TaskData& task, int32_t progress);

    int32_t owedBefore_ = 0;
    int32_t inFlight_ = 0;
};

}  // namespace features
