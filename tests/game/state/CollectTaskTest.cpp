/*
 * Checks the daily collection task: when it starts, what it stores, when it counts as active and
 * how its countdown runs. The cases act on the one static task in GameState::progress and compare
 * its fields with the values read back through the preference cache. An icon table held in memory
 * and a manual clock fix the surroundings, so a new day comes only when a case moves the clock or
 * writes another saved day.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "game/state/CollectTask.h"
#include "game/state/GameState.h"
#include "game/state/GameStateFixture.h"

using game::CollectTask;
using game::GameState;

namespace {

class CollectTaskTest : public test::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // The table is registered after the base set-up, which resets the statics. Its three ids
        // are the icons a started task may draw.
        engine::Assets::SetMemoryFile("cfg/CubeItem",
                                      "编号\t图标\nid\ticon_name\n7\tapple\n93\tchick\n120\tstar\n");
    }
    CollectTask& task() { return GameState::progress.collect; }
    static constexpr int32_t kToday = 318;  // day of the year of kStart
};

TEST_F(CollectTaskTest, TodayIsTheLocalDayOfTheYear) {
    EXPECT_EQ(CollectTask::Today(), kToday);
    // 2024-01-01 00:30 and 2024-12-31 23:59:59, local plain date-times: a leap year ends on day 366.
    clock_.SetLocalWallSeconds(1704069000.0);
    EXPECT_EQ(CollectTask::Today(), 1);
    clock_.SetLocalWallSeconds(1735689599.0);
    EXPECT_EQ(CollectTask::Today(), 366);
}

TEST_F(CollectTaskTest, ANewDayAtLevel30StartsATaskButLevel29DoesNot) {
    GameState::progress.level = 29;
    task().CheckNewDay();
    EXPECT_EQ(task().target, 0);

    std::set<int32_t> targets;
    for (int i = 0; i < 40; ++i) {
        // Clear has to forget the day as well as the target: with today's day still set,
        // CheckNewDay would start nothing and the loop would see one draw only.
        task().Clear();
        GameState::progress.level = 30;
        task().CheckNewDay();
        targets.insert(task().target);
        EXPECT_EQ(task().collected, 0);
        EXPECT_EQ(task().timeLeftMs, 7200000);
        EXPECT_EQ(task().day, kToday);
        EXPECT_TRUE(task().icon == 7 || task().icon == 93 || task().icon == 120) << task().icon;
        EXPECT_EQ(Saved(CollectTask::kTargetKey), task().target);
        EXPECT_EQ(Saved(CollectTask::kTimeKey), 7200000);
        EXPECT_EQ(Saved(CollectTask::kDayKey), kToday);
        EXPECT_EQ(Saved(CollectTask::kIconKey), task().icon);
        EXPECT_EQ(Saved(CollectTask::kCollectedKey), 0);
    }
    EXPECT_EQ(targets, (std::set<int32_t>{6, 8, 10, 12}));

    // A running task is not replaced.
    task().AddCollected(2);
    const int32_t icon = task().icon;
    task().CheckNewDay();
    EXPECT_EQ(task().collected, 2);
    EXPECT_EQ(task().icon, icon);
}

TEST_F(CollectTaskTest, StartingOnANewDayClearsYesterdaysTaskEvenUnfinished) {
    struct Case {
        int32_t savedDay;
        bool kept;
    } cases[] = {{kToday - 1, false}, {kToday + 1, false}, {kToday, true}};
    // A difference in either direction counts as a new day, not just a smaller number: across New
    // Year the saved day is the larger one, as 366 against 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedDay);
        // Dropping the cache and attaching the store again makes Init read the values written
        // below, not those left by the case before.
        core::PlayerPrefsMgr::ResetForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        store_.SetInt(CollectTask::kTargetKey, 8);
        store_.SetInt(CollectTask::kDayKey, c.savedDay);
        store_.SetInt(CollectTask::kCollectedKey, 3);
        store_.SetInt(CollectTask::kTimeKey, 5000);
        store_.SetInt(CollectTask::kIconKey, 93);
        task().Init();
        EXPECT_EQ(task().target, c.kept ? 8 : 0);
        EXPECT_EQ(task().collected, c.kept ? 3 : 0);
        EXPECT_EQ(task().icon, c.kept ? 93 : 0);
        EXPECT_EQ(Saved(CollectTask::kTargetKey), c.kept ? 8 : 0);
        EXPECT_EQ(Saved(CollectTask::kDayKey), c.kept ? kToday : 0);
        EXPECT_EQ(Saved(CollectTask::kCollectedKey), c.kept ? 3 : 0);
    }
}

TEST_F(CollectTaskTest, ATaskIsActiveFromLevel30WithATargetAndTimeLeft) {
    struct Case {
        int32_t level, target, timeLeft;
        bool active;
    } cases[] = {{29, 8, 1000, false},
                 {30, 8, 1000, true},
                 {30, 0, 1000, false},
                 {30, 8, 0, false},
                 {45, 12, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.target) + "/" +
                     std::to_string(c.timeLeft));
        GameState::progress.level = c.level;
        task().target = c.target;
        task().timeLeftMs = c.timeLeft;
        task().icon = 93;
        EXPECT_EQ(task().IsActive(), c.active);
        EXPECT_EQ(GameState::CollectActive(), c.active);
    }
    // Running without an icon: a fresh task first.
    task().icon = 0;
    // IsActive does more than answer: on a running task with icon 0 it starts a fresh one. That is
    // why the 1 ms left over from the last table row becomes 7200000.
    EXPECT_TRUE(task().IsActive());
    EXPECT_NE(task().icon, 0);
    EXPECT_EQ(task().timeLeftMs, 7200000);
}

TEST_F(CollectTaskTest, AClaimedTaskWaitsForTheNextDay) {
    GameState::progress.level = 30;
    task().CheckNewDay();
    task().AddCollected(task().target);
    EXPECT_TRUE(task().IsComplete());
    GameState::ResetCollectTask();
    EXPECT_FALSE(task().IsComplete());
    EXPECT_EQ(task().target, 0);
    EXPECT_EQ(task().day, kToday);
    EXPECT_EQ(Saved(CollectTask::kDayKey), kToday);
    // The claim cleared the target but kept the day, and that day is what stops a second task
    // before midnight.
    task().CheckNewDay();
    EXPECT_EQ(task().target, 0);
    clock_.SetLocalWallSeconds(kStart + 86400);
    task().CheckNewDay();
    EXPECT_NE(task().target, 0);
    EXPECT_EQ(task().day, kToday + 1);
}

TEST_F(CollectTaskTest, TheCountdownIsSavedOnlyEveryTenSecondsAndSaturates) {
    task().timeLeftMs = 20000;
    const size_t dirty = core::PlayerPrefsMgr::DirtyIntCount();
    task().Tick(5000);
    task().Tick(5000);  // exactly 10 s: not yet past
    EXPECT_EQ(task().timeLeftMs, 10000);
    EXPECT_EQ(core::PlayerPrefsMgr::DirtyIntCount(), dirty);
    // Now 10001 ms have passed since the countdown began, more than the 10000 allowed without a
    // save, so 20000 - 10001 = 9999 is written.
    task().Tick(1);
    EXPECT_EQ(Saved(CollectTask::kTimeKey), 9999);
    // Only 9000 ms since the last save: the field moves on to 999 while the saved value stays at
    // 9999.
    task().Tick(9000);
    EXPECT_EQ(Saved(CollectTask::kTimeKey), 9999);

    // The countdown runs on every frame for ever: it stops at the smallest value instead of wrapping.
    task().timeLeftMs = std::numeric_limits<int32_t>::min() + 5;
    task().Tick(100);
    EXPECT_EQ(task().timeLeftMs, std::numeric_limits<int32_t>::min());
    GameState::Tick(16.0f);
    EXPECT_EQ(task().timeLeftMs, std::numeric_limits<int32_t>::min());
}

TEST_F(CollectTaskTest, TheGameStateTickRunsTheCountdownInWholeMilliseconds) {
    task().timeLeftMs = 1000;
    // Full lives: the refill does nothing, the countdown still runs.
    GameState::progress.lives = 5;
    // The fraction is dropped in each tick and not carried over: two ticks of 16.9 take 16 + 16 =
    // 32 ms, leaving 968, where a carried sum of 33.8 would leave 967.
    GameState::Tick(16.9f);
    EXPECT_EQ(task().timeLeftMs, 984);
    GameState::progress.lives = 0;
    GameState::Tick(16.9f);
    EXPECT_EQ(task().timeLeftMs, 968);
}

}  // namespace
