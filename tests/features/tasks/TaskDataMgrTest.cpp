/*
 * Checks how the task list counts reports, survives launches and pays its rewards, using a small
 * table in memory, a clock set by hand and a preference store that outlives the manager. Start
 * creates the manager, whose Init already counts a login; reports then reach it over the bus, and
 * the tests read the list through Data(). Claiming and paying are separate steps with a stored
 * debt between them, and Wallet plays the receiving side. The last test reads the shipped table
 * and language files instead.
 */
#include <gtest/gtest.h>

#include "core/data/LogCapture.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bus/MsgHandler.h"
#include "core/bus/MsgInt.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgTaskType.h"
#include "core/bus/TaskType.h"
#include "core/data/LanguageSettings.h"
#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/TaskTable.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "features/tasks/TaskDataMgr.h"
#include "features/tasks/TaskMgr.h"
#include "support/BusFixture.h"

namespace {

using core::MsgId;
using core::MsgSender;
using core::TaskType;
using features::TaskDataMgr;

// 2024-01-01 00:00:00 local time.
constexpr double kJan1st2024 = 1704067200.0;
constexpr double kDay = 86400.0;

// ID, Name, Desc, bType, StarNum, IsDaily, Reward, IntParams, StrParams, UICoexist, lv, achievement.
const char* kTable =
    "编号\t名称\t描述\t类型\t星\t每日\t奖励\t目标\t参数\t共存\t等级\t成就\n"
    "ID\tName\tDesc\tbType\tStarNum\tIsDaily\tReward\tIntParams\tStrParams\tUICoexist\tlv\tachievement\n"
    "1\t登录\t登录{0}\t1\t0\t1\t10\t1\t\t0\t0\t\n"
    "2\t闯关\t闯关{0}\t4\t0\t1\t20\t3\t\t0\t0\t\n"
    "3\t累计登录\t登录{0}天\t11\t0\t0\t30\t2\t\t0\t0\t\n"
    "4\t每日全完成\t完成{0}\t16\t0\t0\t40\t2\t\t0\t0\t\n"
    "5\t过关一\t过关{0}\t17\t0\t0\t50\t2\t\t0\t0\t\n"
    "6\t过关二\t过关{0}\t17\t0\t0\t60\t5\t\t0\t0\t\n"
    "7\t分享\t分享\t3\t0\t1\t70\t0\t一次\t0\t0\t\n"
    "8\t时长\t{0}分钟\t12\t0\t0\t80\t2\t\t0\t0\t\n";

// The tests lean on the table's rows: IDs 1, 2 and 7 are dailies, 5 and 6 share one kind with
// targets 2 and 5, and 7 has target 0. List index is ID minus 1 after a fresh build.
class TaskProgress : public test::BusFixture {
protected:
    // Clock, store and table must be in place before Start, because Init builds the list and
    // counts the login at once. The clock stands at noon on 1 January, day 1 of the year.
    void SetUp() override {
        BusFixture::SetUp();
        engine::Time::SetClock(&clock_);
        clock_.SetLocalWallSeconds(kJan1st2024 + 12 * 3600.0);
        core::PlayerPrefsMgr::SetStore(&store_);
        engine::Assets::SetMemoryFile("cfg/Task", kTable);
    }
    void TearDown() override {
        // The manager is a bus handler, so it goes before the base fixture takes down its own
        // setup.
        mgr_.reset();
        BusFixture::TearDown();
    }

    features::TaskMgr& Start() {
        // The old manager is destroyed first, so that two never listen on the bus together and
        // count a report twice.
        mgr_.reset();
        mgr_ = core::MsgHandler::Create<features::TaskMgr>();
        mgr_->Init();
        return *mgr_;
    }
    // A second launch: the cache and the bus are gone, the store stays.
    void Relaunch() {
        // The order matters: Flush puts the list in the preference cache while the manager still
        // exists, FlushNow carries the cache to the store, and only then is the cache dropped and
        // the same store attached again. A cache dropped earlier would lose the progress.
        mgr_->Data()->Flush();
        mgr_.reset();
        core::PlayerPrefsMgr::FlushNow();
        core::PlayerPrefsMgr::ResetForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        bus = std::make_unique<core::MsgBus>();
        Start();
    }
    void Report(TaskType type, int32_t value = 1) {
        MsgSender::SendTaskType(MsgId::CompleteTask, static_cast<int32_t>(type), value, true);
    }
    // Returns a reference into the live list, so it shows later reports but must not be kept
    // across Start or Relaunch.
    const core::TaskData& Task(int32_t id) {
        for (const auto& t : mgr_->Data()->tasks) {
            if (t.TaskID == id) {
                return t;
            }
        }
        // Static, so the reference stays valid after the return; ADD_FAILURE marks the test failed
        // without stopping it.
        static const core::TaskData none;
        ADD_FAILURE() << "no task " << id;
        return none;
    }
    // Keeps the order of the shown list, so a comparison checks the sorting as well as the choice.
    // Page 0 holds the long-running tasks and page 1 the dailies.
    std::vector<int32_t> ShownIds(int32_t page) {
        std::vector<int32_t> ids;
        for (const auto& t : mgr_->Data()->GetShowData(page)) {
            ids.push_back(t.TaskID);
        }
        return ids;
    }

    // Clock and store are declared before mgr_ because members are destroyed in reverse order, and
    // the manager must not outlive them.
    engine::ManualClock clock_;
    engine::MemoryPrefStore store_;
    std::unique_ptr<features::TaskMgr> mgr_;
};

// Days count from 1. One second before 1970 must give 365, so the day is rounded down and not
// towards zero. Day 60 is 29 February in 2024 (31 + 29) but 1 March in 2025 (31 + 28 + 1).
TEST(TaskDay, DayOfTheYearOfTheLocalWallClock) {
    struct Case {
        double seconds;
        int32_t day;
    };
    const Case cases[] = {
        {0.0, 1},                                    // 1970-01-01
        {-1.0, 365},                                 // 1969-12-31 23:59:59
        {kJan1st2024, 1},                            // midnight starts the day
        {kJan1st2024 + kDay - 1.0, 1},               // one second before the next midnight
        {kJan1st2024 + kDay, 2},                     // the next midnight
        {kJan1st2024 + 59 * kDay, 60},               // 2024-02-29
        {kJan1st2024 + 60 * kDay, 61},               // 2024-03-01 in a leap year
        {kJan1st2024 + 365 * kDay, 366},             // 2024-12-31
        {kJan1st2024 + 366 * kDay, 1},               // 2025-01-01
        {kJan1st2024 + 366 * kDay + 59 * kDay, 60},  // 2025-03-01, no leap day
    };
    engine::ManualClock clock;
    engine::Time::SetClock(&clock);
    for (const Case& c : cases) {
        clock.SetLocalWallSeconds(c.seconds);
        EXPECT_EQ(TaskDataMgr::Today(), c.day) << c.seconds;
    }
    // The clock is a local variable, so Time must let go of it before the test returns.
    engine::Time::ResetForTests();
}

TEST_F(TaskProgress, AFreshInstallBuildsTheListFromTheTableAndCountsTheLogin) {
    Start();
    ASSERT_EQ(mgr_->Data()->tasks.size(), 8U);
    EXPECT_EQ(Task(1).Progress, 1);
    EXPECT_EQ(Task(1).Time, 1);
    EXPECT_EQ(Task(3).Progress, 1);
    // Start alone leaves the store untouched; the list is there after a tick and a flush of the
    // cache.
    EXPECT_TRUE(store_.GetString(TaskDataMgr::kPrefKey, "").empty());
    mgr_->Tick(1001.0F);
    core::PlayerPrefsMgr::FlushNow();
    EXPECT_NE(store_.GetString(TaskDataMgr::kPrefKey, "").find("\"_TaskID\":1"), std::string::npos);
}

// The daily login finishes its task during the manager's start; that sends the dailies-completed
// report, which the manager's own handler must already be there to count.
TEST_F(TaskProgress, TheDailyLoginAtStartCreditsTheCompletedDailies) {
    Start();
    // Row 1 is a daily with target 1, so the login completes it, and row 4 counts one completed
    // daily of its two.
    EXPECT_EQ(Task(4).Progress, 1);
}

TEST_F(TaskProgress, ADailyTaskStopsAtItsTargetUntilTheNextLocalDay) {
    struct Step {
        double wall;
        int32_t reports;
        int32_t progress;
        bool claimable;
    };
    const Step steps[] = {
        {kJan1st2024 + 12 * 3600.0, 2, 2, false},
        {kJan1st2024 + 13 * 3600.0, 2, 3, true},  // the fourth report that day is ignored
        {kJan1st2024 + kDay - 1.0, 1, 3, true},   // still the same day
        {kJan1st2024 + kDay, 1, 4, true},         // past midnight it counts on
        {kJan1st2024 + kDay + 60.0, 1, 4, true},  // and stops again: target reached today
    };
    Start();
    // The steps build on each other, so their order is part of the test. The target is 3: reports
    // count 1, 2, 3 and the fourth is dropped. Midnight does not reset progress; it lets one more
    // report in, giving 4, and as 4 is past the target the next report that day is dropped too.
    for (const Step& s : steps) {
        clock_.SetLocalWallSeconds(s.wall);
        for (int i = 0; i < s.reports; ++i) {
            Report(TaskType::Daily_PlayGame);
        }
        EXPECT_EQ(Task(2).Progress, s.progress) << s.wall;
        EXPECT_EQ(TaskDataMgr::IsClaimable(Task(2)), s.claimable) << s.wall;
    }
}

TEST_F(TaskProgress, TheLongRunningLoginCountsOncePerLocalDayAcrossLaunches) {
    Start();
    EXPECT_EQ(Task(3).Progress, 1);
    // Init counts a login again, yet progress stays 1: the day it was last counted came back with
    // the saved list.
    Relaunch();
    EXPECT_EQ(Task(3).Progress, 1);
    clock_.SetLocalWallSeconds(kJan1st2024 + kDay + 5.0);
    Relaunch();
    EXPECT_EQ(Task(3).Progress, 2);
    EXPECT_TRUE(TaskDataMgr::IsClaimable(Task(3)));
}

TEST_F(TaskProgress, ClaimableCountsAndTheShownListFollowTheRules) {
    Start();
    // Flushes before asking, so every count is taken with the list in the same saved state.
    auto claimable = [&] {
        mgr_->Data()->Flush();
        return MsgSender::SendNil(MsgId::GetTaskRed)->AsInt();
    };
    // The daily login is done.
    EXPECT_EQ(claimable(), 1);
    // A target of 0 is claimable at its first report; as a daily, it also counts a completed daily.
    Report(TaskType::Daily_Share);
    EXPECT_EQ(Task(4).Progress, 2);
    EXPECT_EQ(claimable(), 3);
    // The report adds 2 to both rows of the kind: row 5 reaches 2 of 2 and becomes claimable, row
    // 6 stands at 2 of 5 behind it.
    Report(TaskType::CompleteLv, 2);
    EXPECT_EQ(claimable(), 4);
    // Of two rows of one kind, only the first shows; nearest done first, table order among equals.
    EXPECT_EQ(ShownIds(0), (std::vector<int32_t>{4, 5, 3, 8}));
    // Index 4 is ID 5. Setting the flag directly skips Claim, so no debt arises. Row 6 then takes
    // its place in the list by share done: row 4 has 2 of 2, row 3 has 1 of 2, row 6 has 2 of 5
    // and row 8 has 0.
    mgr_->Data()->tasks[4].Claimed = true;
    EXPECT_EQ(claimable(), 3);
    // Once the first is claimed, the second shows with what was counted already.
    EXPECT_EQ(ShownIds(0), (std::vector<int32_t>{4, 3, 6, 8}));
    EXPECT_EQ(Task(6).Progress, 2);
    EXPECT_EQ(ShownIds(1), (std::vector<int32_t>{1, 7, 2}));
}

TEST_F(TaskProgress, PlayTimeCountsWholeMinutes) {
    Start();
    mgr_->Tick(59999.0F);
    EXPECT_EQ(Task(8).Progress, 0);
    // 59999 ms and 1 ms make the first full minute; the two ticks of 30000 ms below make the
    // second, so the remainder is carried from tick to tick.
    mgr_->Tick(1.0F);
    EXPECT_EQ(Task(8).Progress, 1);
    mgr_->Tick(30000.0F);
    mgr_->Tick(30000.0F);
    EXPECT_EQ(Task(8).Progress, 2);
}

TEST_F(TaskProgress, AReportWithAnotherPayloadChangesNothing) {
    Start();
    // The number names a real kind, but it travels as a plain integer message and not as a task
    // report, so the handler must leave the list alone.
    MsgSender::SendInt(MsgId::CompleteTask, static_cast<int32_t>(TaskType::CompleteLv));
    EXPECT_EQ(Task(5).Progress, 0);
}

// A saved list that cannot be used is logged, dropped and rebuilt; the store's other keys stay.
TEST_F(TaskProgress, AnUnusableSavedListIsRebuiltFromTheTable) {
    // Each text fails at a different depth: no JSON at all, a root that is no object, a target
    // that is no list, an entry with no row in the table, and an entry whose own record has ID 0.
    const char* broken[] = {
        "{not json",
        "[1,2,3]",
        "{\"target\":5}",
        "{\"target\":[{\"_TaskID\":99}]}",
        "{\"target\":[{\"_TaskID\":1,\"_Data\":{\"ID\":0}}]}",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        store_.SetString(TaskDataMgr::kPrefKey, text);
        store_.SetString("OtherKey", "kept");
        // Drops what the round before left in the cache, so that Start reads this round's text
        // from the store.
        core::PlayerPrefsMgr::ResetForTests();
        core::PlayerPrefsMgr::SetStore(&store_);
        test::LogCapture log;
        Start();
        // The bad text is in the log once.
        size_t withText = 0;
        for (const std::string& e : log.errors) {
            withText += e.find(text) != std::string::npos ? 1 : 0;
        }
        // Counts the log entries that hold the text, so other errors may be logged as well, but
        // the lost data is reported exactly once.
        EXPECT_EQ(withText, 1U);
        ASSERT_EQ(mgr_->Data()->tasks.size(), 8U);
        EXPECT_EQ(Task(5).Progress, 0);
        EXPECT_EQ(Task(1).Progress, 1);
        core::PlayerPrefsMgr::FlushNow();
        EXPECT_EQ(store_.GetString("OtherKey", ""), "kept");
    }
}

TEST_F(TaskProgress, ASavedEntryWithoutItsRecordTakesItFromTheTable) {
    store_.SetString(TaskDataMgr::kPrefKey, "{\"target\":[{\"_TaskID\":5,\"_Progress\":1}]}");
    Start();
    // The saved list is taken as it is: the table's other seven rows are not added to it.
    ASSERT_EQ(mgr_->Data()->tasks.size(), 1U);
    EXPECT_EQ(Task(5).Data.Reward, 50);
    // The saved 1 and this report make 2, which meets the target of 2 that also came from the
    // table's row.
    Report(TaskType::CompleteLv);
    EXPECT_TRUE(TaskDataMgr::IsClaimable(Task(5)));
}

// The wallet's side of a claim: it takes coins (or, switched off, refuses them) and counts them.
class Wallet : public core::MsgHandler {
public:
    Wallet() {
        Listen(MsgId::InCome, [this](core::IMsg& m) -> core::IMsgResult* {
            if (!open) {
                return core::MsgRstInt::False();
            }
            coins += static_cast<core::MsgInt&>(m).value;
            ++payments;
            return core::MsgRstInt::True();
        });
    }
    bool open = true;
    int32_t coins = 0;
    // Counts accepted messages only, since a refusal returns before it; one payment of 30 can thus
    // be told from several smaller ones.
    int payments = 0;
};

TEST_F(TaskProgress, AClaimTakesAFinishedTaskOnceAndOwesItsCoinsUntilTheyArePaid) {
    auto wallet = core::MsgHandler::Create<Wallet>();
    Start();
    TaskDataMgr& data = *mgr_->Data();
    struct Case {
        int32_t id;
        int32_t answer;
    };
    // The login is done (10 coins); levels are not; no task 99; the login again.
    const Case cases[] = {{2, -1}, {99, -1}, {1, 10}, {1, -1}};
    // The order counts: the second claim of task 1 is refused because the first succeeded.
    // Unfinished, unknown and already claimed tasks all answer -1.
    for (const Case& c : cases) {
        EXPECT_EQ(data.Claim(c.id), c.answer) << c.id;
    }
    EXPECT_TRUE(Task(1).Claimed);
    // The claim and the debt are in the cache together, before any Flush.
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(TaskDataMgr::kOwedKey, 0), 10);
    EXPECT_NE(core::PlayerPrefsMgr::GetString(TaskDataMgr::kPrefKey).find("\"_Claimed\":true"),
              std::string::npos);
    // Claim only records the debt; the coins move when Pay is called.
    EXPECT_EQ(wallet->coins, 0);
    data.Pay(10);
    EXPECT_EQ(wallet->coins, 10);
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(TaskDataMgr::kOwedKey, 0), 0);
    // Paying more than is owed pays only what is owed.
    data.Pay(10);
    EXPECT_EQ(wallet->coins, 10);
}

TEST_F(TaskProgress, CoinsOwedFromAnEarlierLaunchArePaidOnceTheWalletTakesThem) {
    store_.SetInt(TaskDataMgr::kOwedKey, 30);
    auto wallet = core::MsgHandler::Create<Wallet>();
    wallet->open = false;
    Start();
    // The debt found at the start is held apart from coins still in flight, and a tick tries to
    // pay it. A refusal leaves all 30 owed for the next tick.
    EXPECT_EQ(mgr_->Data()->OwedFromBefore(), 30);
    mgr_->Tick(16.0F);
    EXPECT_EQ(wallet->coins, 0);
    EXPECT_EQ(mgr_->Data()->OwedFromBefore(), 30);
    wallet->open = true;
    // The first tick pays and the other two find nothing owed, hence a single payment.
    for (int i = 0; i < 3; ++i) {
        mgr_->Tick(16.0F);
    }
    EXPECT_EQ(wallet->coins, 30);
    EXPECT_EQ(wallet->payments, 1);
    core::PlayerPrefsMgr::FlushNow();
    // The default of -1 shows that a 0 was really written and the key is not just absent.
    EXPECT_EQ(store_.GetInt(TaskDataMgr::kOwedKey, -1), 0);
}

TEST_F(TaskProgress, CoinsTheWalletRefusesAtTheLandingStayOwed) {
    auto wallet = core::MsgHandler::Create<Wallet>();
    Start();
    ASSERT_EQ(mgr_->Data()->Claim(1), 10);
    wallet->open = false;
    mgr_->Data()->Pay(10);
    // The refused 10 moves from in flight to the debt that ticks retry, while the stored amount
    // stays 10 throughout. The tick after the wallet opens pays it and stores 0.
    EXPECT_EQ(mgr_->Data()->InFlight(), 0);
    EXPECT_EQ(mgr_->Data()->OwedFromBefore(), 10);
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(TaskDataMgr::kOwedKey, 0), 10);
    wallet->open = true;
    mgr_->Tick(16.0F);
    EXPECT_EQ(wallet->coins, 10);
    EXPECT_EQ(core::PlayerPrefsMgr::GetInt(TaskDataMgr::kOwedKey, -1), 0);
}

TEST_F(TaskProgress, ANegativeDebtInTheSaveIsLoggedAndNothingIsOwed) {
    store_.SetInt(TaskDataMgr::kOwedKey, -5);
    auto wallet = core::MsgHandler::Create<Wallet>();
    test::LogCapture log;
    Start();
    EXPECT_EQ(mgr_->Data()->OwedFromBefore(), 0);
    mgr_->Tick(16.0F);
    // An income of -5 would take coins away, so no message may be sent at all.
    EXPECT_EQ(wallet->payments, 0);
    EXPECT_EQ(log.errors.size(), 1U);
}

}  // namespace

namespace {

// The shipped table has a row for every kind the game reports, and each text is in every language.
TEST(TaskShippedTable, CoversEveryReportedKindInEveryLanguage) {
    // Clears what earlier tests left behind, such as the small table under cfg/Task, so that the
    // shipped one is loaded.
    engine::ResetRegistry::ResetAllForTests();
    const auto* rows = core::TaskTable::Instance().All();
    ASSERT_NE(rows, nullptr);
    std::set<int32_t> kinds;
    std::set<std::string> keys;
    for (const core::Task& row : *rows) {
        kinds.insert(row.bType);
        // Name and Desc serve as keys into the language files, so both are gathered for the check
        // below.
        keys.insert(row.Name);
        keys.insert(row.Desc);
        EXPECT_GT(row.Reward, 0) << row.ID;
    }
    // This list is written by hand, so a newly reported kind is covered only once it is added
    // here.
    for (TaskType t :
         {TaskType::Daily_Login, TaskType::Daily_Ads, TaskType::Daily_Share, TaskType::Daily_PlayGame,
          TaskType::Daily_Tools, TaskType::Daily_GetCoin, TaskType::Youtube, TaskType::Download,
          TaskType::LJ_Login, TaskType::LJ_Time, TaskType::LJ_UseCoin, TaskType::LJ_LookAds,
          TaskType::LJ_Continue, TaskType::LJ_CompleteDaily, TaskType::CompleteLv, TaskType::OpenPigV3d,
          TaskType::LJ_BackTools, TaskType::UseTips}) {
        EXPECT_TRUE(kinds.contains(static_cast<int32_t>(t))) << static_cast<int32_t>(t);
    }
    for (const core::LanguageInfo& language : core::LanguageSettings::Languages()) {
        const auto text = engine::Assets::LoadText("cfg/locales/" + std::string(language.fileCode));
        ASSERT_TRUE(text.has_value());
        std::set<std::string> present;
        for (const auto& [key, value] : core::Localization::ParseFile(*text)) {
            present.insert(key);
        }
        // Looks for the key alone; an empty or untranslated text would still pass.
        for (const std::string& key : keys) {
            EXPECT_TRUE(present.contains(key)) << language.fileCode << ": " << key;
        }
    }
    engine::ResetRegistry::ResetAllForTests();
}

}  // namespace
