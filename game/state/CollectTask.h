#pragma once

#include <cstdint>

namespace game {

// The daily task of collecting triples of one tile kind. Every field is saved under its own key at the
// moment it changes; the countdown is saved at most every ten seconds.
class CollectTask {
public:
    static constexpr const char* kTargetKey = "Voxa3D.CollectMaxNum";
    static constexpr const char* kDayKey = "Voxa3D.CollectDay";
    static constexpr const char* kCollectedKey = "Voxa3D._CollectNumKey";
    static constexpr const char* kTimeKey = "Voxa3D.CollectTimeKey";
    static constexpr const char* kIconKey = "Voxa3D.CollectIconKey";

    // The task needs a player at this level or above.
    static constexpr int32_t kMinLevel = 30;
    static constexpr int32_t kDurationMs = 7200000;
    static constexpr int32_t kSaveEveryMs = 10000;
    static constexpr int32_t kTargets[4] = {6, 8, 10, 12};

    // Triples of the icon kind to collect; 0 means no task.
    int32_t target = 0;
    // Local day of the year (1 to 366) the task belongs to.
    int32_t day = 0;
    int32_t collected = 0;
    int32_t timeLeftMs = 0;
    // The tile kind to collect.
    int32_t icon = 0;

    // Loads the five fields; a task of another day is cleared.
    void Init();
    // A task runs from level 30 on while it has a target and time left. A running task without an icon
    // gets a fresh one first.
    bool IsActive();
    bool IsComplete() const;
    void StartNew();
    void Clear();
    // The reward was claimed: nothing starts again before the next day.
    void ClaimReset();
    // After a won level: from level 30 on, a new day without a task starts one.
    void CheckNewDay();
    // Counts triples of the icon kind eliminated from the tray.
    void AddCollected(int32_t n);
    // Runs on every frame of the app; the countdown stops at the smallest value it can hold.
    void Tick(int32_t deltaMs);

    // Today's day of the year by the local clock.
    static int32_t Today();

private:
    int64_t sinceSaveMs_ = 0;
};

}  // namespace game
