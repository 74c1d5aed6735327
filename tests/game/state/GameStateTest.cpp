/*
 * Checks the static game state: progress read by Init, lives that return with wall-clock time,
 * tools, stars, the piggy bank and the start of a level. The cases write the store or the progress
 * fields, move a manual clock, call GameState, and then compare the fields, the saved values and
 * the messages counted by the fixture. Values put into the store take effect only through a
 * following Init, and a life that has come due is added only by a Tick. The level cases at the end
 * run on short configuration tables held in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/app/GameCoreBase.h"
#include "core/bus/MsgStringLong.h"
#include "core/data/LogCapture.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/assets/Assets.h"
#include "game/state/GameState.h"
#include "game/state/GameStateFixture.h"

using core::PlayerPrefsMgr;
using game::GameState;

namespace {

class GameStateTest : public test::GameStateFixture {
protected:
    // Lives and the due time as a saved game would hold them, then Init.
    void StartWith(int32_t lives, double nextLifeTime) {
        store_.SetInt(GameState::kLivesKey, lives);
        // The store holds whole seconds, so a fraction is lost here: 1700000000 - 0.4 is saved as
        // 1699999999, one second past due.
        store_.SetInt(GameState::kLifeTimeKey, static_cast<int32_t>(nextLifeTime));
        GameState::Init();
    }
};

TEST_F(GameStateTest, InitReadsTheDefaultsOfAFreshStoreAndTheSavedValuesOtherwise) {
    GameState::Init();
    EXPECT_EQ(GameState::progress.level, 1);
    EXPECT_EQ(GameState::progress.stars, 0);
    EXPECT_EQ(GameState::progress.tips, 5);
    EXPECT_EQ(GameState::progress.backs, 5);
    EXPECT_EQ(GameState::progress.lives, 0);
    EXPECT_EQ(GameState::progress.levelGift, 0);
    EXPECT_EQ(GameState::progress.nextLifeTime, 0.0);
    EXPECT_EQ(GameState::progress.piggyCoins, 0);

    // Without this reset the second Init could be answered from the cache instead of from the
    // values written to the store below.
    PlayerPrefsMgr::ResetForTests();
    PlayerPrefsMgr::SetStore(&store_);
    const std::pair<const char*, int32_t> saved[] = {{GameState::kLevelKey, 42},
                                                     {GameState::kStarsKey, 900},
                                                     {GameState::kTipsKey, 2},
                                                     {GameState::kBacksKey, 0},
                                                     {GameState::kLivesKey, 3},
                                                     {GameState::kLevelGiftKey, 7},
                                                     {GameState::kLifeTimeKey, 1700001234},
                                                     {GameState::kPiggyKey, 640}};
    for (const auto& [key, value] : saved) {
        store_.SetInt(key, value);
    }
    GameState::Init();
    EXPECT_EQ(GameState::progress.level, 42);
    EXPECT_EQ(GameState::progress.stars, 900);
    EXPECT_EQ(GameState::progress.tips, 2);
    // A saved 0 has to survive: taken for a missing key it would come back as the default of 5.
    EXPECT_EQ(GameState::progress.backs, 0);
    EXPECT_EQ(GameState::progress.lives, 3);
    EXPECT_EQ(GameState::progress.levelGift, 7);
    EXPECT_EQ(GameState::progress.nextLifeTime, 1700001234.0);
    EXPECT_EQ(GameState::progress.piggyCoins, 640);
}

TEST_F(GameStateTest, TheFirstTickOfAFirstRunFillsTheLives) {
    GameState::Init();
    EXPECT_EQ(GameState::progress.lives, 0);
    // The default due time of 0 lies some 944444 intervals of 1800 s in the past, so this one tick
    // reaches the cap of 5 without a special case for new players.
    GameState::Tick(16.0f);
    EXPECT_EQ(GameState::progress.lives, 5);
    EXPECT_EQ(lifeRefreshes_, 1);
    EXPECT_DOUBLE_EQ(GameState::progress.nextLifeTime, Now() + 1800);
    EXPECT_EQ(Saved(GameState::kLivesKey), 5);
    EXPECT_EQ(Saved(GameState::kLifeTimeKey), static_cast<int32_t>(Now()) + 1800);
    // With full lives a tick refills nothing, so no second refresh message goes out.
    GameState::Tick(16.0f);
    EXPECT_EQ(lifeRefreshes_, 1);
}

struct RefillCase {
    int32_t lives;
    double dueOffset;  // nextLifeTime - now, seconds
    int32_t after;
};

TEST_F(GameStateTest, ARefillCountsTheWholeIntervalsSinceTheDueTime) {
    // A refill gives one life for the due time itself and one more for each whole 1800 s since
    // then. At -4000 that is 1 + 2, so 3 lives would become 6 and are cut to 5; at -3599 it is 1 +
    // 1, so 2 become 4.
    const RefillCase cases[] = {
        {3, -4000, 5},  // 3 + 2 + 1, capped
        {1, -1900, 3},  // one whole interval past due: two lives
        {0, -100, 1},   // just due
        {2, -3599, 4},  // 1.99 intervals count as one
        {4, -0.4, 5},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.lives);
        PlayerPrefsMgr::ResetForTests();
        PlayerPrefsMgr::SetStore(&store_);
        lifeRefreshes_ = 0;
        StartWith(c.lives, Now() + c.dueOffset);
        GameState::Tick(16.0f);
        EXPECT_EQ(GameState::progress.lives, c.after);
        EXPECT_EQ(lifeRefreshes_, 1);
        // The next due time counts from now, not from the old due time, so a part interval is not
        // credited: at -1900 the 100 s beyond the whole interval are lost.
        EXPECT_DOUBLE_EQ(GameState::progress.nextLifeTime, Now() + 1800);
    }
}

TEST_F(GameStateTest, ALifeNotYetDueWaitsAndTheTickTouchesNoStore) {
    StartWith(4, Now() + 100);
    const size_t dirty = PlayerPrefsMgr::DirtyIntCount();
    // Nine steps of 10 s leave 10 s of the 100, hence the 10000 ms expected below.
    for (int i = 0; i < 9; ++i) {
        clock_.Advance(10.0);
        GameState::Tick(16.0f);
    }
    EXPECT_EQ(GameState::progress.lives, 4);
    EXPECT_EQ(lifeRefreshes_, 0);
    // Tick runs every frame, so it must not write while nothing changes. The number of unsaved
    // entries in the cache shows whether it did.
    EXPECT_EQ(PlayerPrefsMgr::DirtyIntCount(), dirty);
    EXPECT_EQ(GameState::MsUntilNextLife(), 10000);
    clock_.Advance(10.0);
    // The clock now stands exactly on the due time, and that already counts as due.
    GameState::Tick(16.0f);
    EXPECT_EQ(GameState::progress.lives, 5);
    EXPECT_EQ(lifeRefreshes_, 1);
}

TEST_F(GameStateTest, AClockSetBackNeverMakesTheNextLifeWaitLongerThanOneRefill) {
    struct Case {
        const char* name;
        double back;  // seconds the device clock is set back
    } cases[] = {{"an hour", 3600}, {"a day", 86400}, {"a year", 365 * 86400.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefsMgr::ResetForTests();
        PlayerPrefsMgr::SetStore(&store_);
        clock_.SetLocalWallSeconds(kStart);
        lifeRefreshes_ = 0;
        // A life was spent just after a refill: the next one is due in half an hour.
        StartWith(3, Now() + 1800);
        clock_.SetLocalWallSeconds(kStart - c.back);
        // The cap holds even before a tick has corrected anything: an hour back, the stored due
        // time is 1800 + 3600 = 5400 s away, yet the countdown reports no more than 1800 s.
        EXPECT_LE(GameState::MsUntilNextLife(), 1800 * 1000);

        // The tick moves a due time that is too far ahead to now + 1800 and saves it. No life is
        // given for this, or setting the clock back and forth would earn lives.
        GameState::Tick(16.0f);
        EXPECT_EQ(GameState::progress.lives, 3);
        EXPECT_DOUBLE_EQ(GameState::progress.nextLifeTime, Now() + 1800);
        EXPECT_EQ(Saved(GameState::kLifeTimeKey), static_cast<int32_t>(Now()) + 1800);
        EXPECT_EQ(GameState::MsUntilNextLife(), 1800 * 1000);

        clock_.Advance(1799.0);
        // One second short of the new due time. The ticks in between must not push it forward
        // again, or the life would never come.
        GameState::Tick(16.0f);
        EXPECT_EQ(GameState::progress.lives, 3);
        clock_.Advance(1.0);
        GameState::Tick(16.0f);
        EXPECT_EQ(GameState::progress.lives, 4);
        EXPECT_EQ(lifeRefreshes_, 1);
    }
}

TEST_F(GameStateTest, AClockSetBackWhileTheLivesAreFullOrTheBonusRunsWaitsOneRefillAtMost) {
    // Full lives: the due time is not looked at until a life is spent.
    StartWith(5, Now() + 1800);
    clock_.SetLocalWallSeconds(kStart - 86400);
    GameState::Tick(16.0f);
    // Falling to 4 lives makes the due time matter again. It is still 86400 + 1800 s ahead, and
    // the next tick pulls it in to 1800 s.
    GameState::AddLives(-1);
    GameState::Tick(16.0f);
    EXPECT_EQ(GameState::MsUntilNextLife(), 1800 * 1000);
    clock_.Advance(1800.0);
    GameState::Tick(16.0f);
    EXPECT_EQ(GameState::progress.lives, 5);

    // The bonus holds the refill, but the countdown shown meanwhile stays within one refill.
    GameState::AddLives(-2);
    // A tick of 16 ms leaves 984 ms of this bonus, so the refill is still held when the countdown
    // is read.
    GameState::progress.bonusMs = 1000.0;
    GameState::progress.nextLifeTime = Now() + 1800;
    clock_.SetLocalWallSeconds(Now() - 86400);
    GameState::Tick(16.0f);
    EXPECT_EQ(GameState::MsUntilNextLife(), 1800 * 1000);
}

TEST_F(GameStateTest, TheBonusFillsTheLivesAndHoldsTheRefillUntilItHasRunOut) {
    // The lives are long overdue, but no tick runs before the grant, so the 5 lives and the single
    // refresh message below come from the bonus alone.
    StartWith(3, Now() - 10000);
    GameState::GrantLifeBonus();
    EXPECT_EQ(GameState::progress.lives, 5);
    EXPECT_EQ(GameState::progress.bonusMs, 7200000.0);
    EXPECT_EQ(lifeRefreshes_, 1);

    // Full lives: the bonus does not count down.
    GameState::Tick(1000000.0f);
    EXPECT_EQ(GameState::progress.bonusMs, 7200000.0);

    // The bonus runs down only with fewer than 5 lives, so one has to be spent first. From here
    // the argument of Tick drives the bonus, while the refill depends on the wall clock, which
    // stands still in this case.
    GameState::AddLives(-1);
    EXPECT_EQ(GameState::progress.lives, 4);
    // The due time lies far in the past, yet nothing comes back while the bonus lasts.
    GameState::Tick(7199999.0f);
    EXPECT_EQ(GameState::progress.lives, 4);
    EXPECT_DOUBLE_EQ(GameState::progress.bonusMs, 1.0);
    GameState::Tick(1.0f);
    EXPECT_EQ(GameState::progress.lives, 4);  // exactly 0 is not negative yet
    // The bonus falls to -1 and the refill runs again. The due time is still 10000 s back, which
    // is 1 + 5 lives, so 4 rise to the cap of 5.
    GameState::Tick(1.0f);
    EXPECT_EQ(GameState::progress.lives, 5);
}

TEST_F(GameStateTest, APurchaseAboveFiveStaysAndNoRefillRuns) {
    StartWith(3, Now() - 10000);
    // Adding lives has no cap, unlike the refill: 3 + 5 stays 8.
    GameState::AddLives(5);
    EXPECT_EQ(GameState::progress.lives, 8);
    EXPECT_EQ(Saved(GameState::kLivesKey), 8);
    const double due = GameState::progress.nextLifeTime;
    // From 5 lives up the tick leaves the due time alone, although it is 10000 s past.
    GameState::Tick(16.0f);
    EXPECT_EQ(GameState::progress.lives, 8);
    EXPECT_EQ(GameState::progress.nextLifeTime, due);
    EXPECT_EQ(GameState::progress.bonusMs, 0.0);
    // The bonus tops up a short stock only; it takes nothing from a bought one.
    GameState::GrantLifeBonus();
    EXPECT_EQ(GameState::progress.lives, 8);
    EXPECT_EQ(GameState::progress.bonusMs, 7200000.0);
}

TEST_F(GameStateTest, TheSavedDueTimeDropsTheFractionAndClampsPast2038) {
    clock_.SetLocalWallSeconds(kStart + 0.75);
    StartWith(0, 0);
    GameState::Tick(16.0f);
    // Only the saved copy is cut to whole seconds; the field in memory is a double and can hold
    // the 0.75.
    EXPECT_EQ(Saved(GameState::kLifeTimeKey), static_cast<int32_t>(kStart) + 1800);

    // This lies beyond 2147483647, the largest int32_t. Converting such a double directly would be
    // undefined, so the saved value stops at the maximum while the field goes on with the true
    // time.
    clock_.SetLocalWallSeconds(2200000000.0);
    GameState::progress.lives = 0;
    GameState::progress.nextLifeTime = 0;
    GameState::Tick(16.0f);
    EXPECT_EQ(Saved(GameState::kLifeTimeKey), std::numeric_limits<int32_t>::max());
    EXPECT_DOUBLE_EQ(GameState::progress.nextLifeTime, 2200001800.0);
}

TEST_F(GameStateTest, ToolsNeedOneInStockAndReportTheirUse) {
    // The count is a reference to the live progress field, so the table can be built before Init
    // and still show what the calls change.
    struct Tool {
        const char* name;
        int32_t& count;
        const char* key;
        bool (*use)(int32_t);
        void (*add)(int32_t);
        int32_t ownTask;
    } tools[] = {
        {"hint", GameState::progress.tips, GameState::kTipsKey, GameState::UseTip, GameState::AddTips, 109},
        {"undo", GameState::progress.backs, GameState::kBacksKey, GameState::UseBack, GameState::AddBacks,
         102}};
    GameState::Init();
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        tasks_.clear();
        t.count = 0;
        // A refused use must leave no trace: the stock does not go below 0 and no task is
        // reported.
        EXPECT_FALSE(t.use(1));
        EXPECT_EQ(t.count, 0);
        EXPECT_TRUE(tasks_.empty());

        t.count = 5;
        EXPECT_TRUE(t.use(1));
        EXPECT_EQ(t.count, 4);
        EXPECT_EQ(Saved(t.key), 4);
        // Each use sends two reports, first the number 5 shared by both tools and then the tool's
        // own. Comparing whole vectors checks the order too.
        EXPECT_EQ(tasks_, (std::vector<int32_t>{5, t.ownTask}));

        t.add(3);
        EXPECT_EQ(Saved(t.key), 7);
    }
}

TEST_F(GameStateTest, CompletingALevelBanksTheStarsAdvancesAndReports) {
    GameState::Init();
    GameState::progress.stars = 100;
    GameState::progress.level = 12;
    GameState::progress.levelGift = 9;
    // Stars won during a level wait in play.levelStars and reach the total only when the level is
    // completed.
    GameState::AddLevelStars(7);
    std::string board;
    int64_t score = 0;
    // The handler writes through references to the two locals and has to be listening before
    // CompleteLevel sends the score.
    AddHandler().Listen(core::MsgId::ReportScore, [&](core::IMsg& m) -> core::IMsgResult* {
        board = static_cast<core::MsgStringLong&>(m).text;
        score = static_cast<core::MsgStringLong&>(m).value;
        return nullptr;
    });
    GameState::CompleteLevel();
    EXPECT_EQ(GameState::progress.stars, 107);
    EXPECT_EQ(GameState::play.levelStars, 0);
    EXPECT_EQ(GameState::progress.level, 13);
    EXPECT_EQ(GameState::progress.levelGift, 10);
    EXPECT_EQ(Saved(GameState::kStarsKey), 107);
    EXPECT_EQ(Saved(GameState::kLevelKey), 13);
    EXPECT_EQ(Saved(GameState::kLevelGiftKey), 10);
    EXPECT_EQ(board, core::GameCoreBase().LeaderboardId());
    // The score is the level reached, 13, not the level just won, 12, so the advance comes before
    // the report.
    EXPECT_EQ(score, 13);
    EXPECT_EQ(tasks_, (std::vector<int32_t>{17}));

    GameState::ConsumeLevelGift();
    EXPECT_EQ(Saved(GameState::kLevelGiftKey), 0);
    GameState::SpendStars(100);
    EXPECT_EQ(Saved(GameState::kStarsKey), 7);
}

TEST_F(GameStateTest, TheFirstWinOfANewDayAtLevel30StartsTheCollectionTask) {
    // With a single row in the table the drawn icon is certain to be 93.
    engine::Assets::SetMemoryFile("cfg/CubeItem", "编号\t图标\nid\ticon_name\n93\tchick\n");
    // A saved day other than today's leaves the way open for a new task; today's number would
    // block it.
    store_.SetInt(game::CollectTask::kDayKey, game::CollectTask::Today() - 1);
    GameState::Init();
    GameState::progress.level = 28;
    // The task check sees the level after the advance: 28 becomes 29, one short of 30.
    GameState::CompleteLevel();
    EXPECT_EQ(GameState::CollectTarget(), 0);
    // Winning level 29 brings the player to level 30.
    GameState::CompleteLevel();
    EXPECT_NE(GameState::CollectTarget(), 0);
    EXPECT_EQ(GameState::CollectIcon(), 93);
    EXPECT_EQ(GameState::CollectTimeLeft(), 7200000);
}

TEST_F(GameStateTest, ThePiggyBankCapsAt2000AndWorksFromLevel15) {
    GameState::Init();
    GameState::progress.piggyCoins = 1900;
    // 1900 + 300 would be 2200; the 200 above the cap are dropped, not kept for later.
    GameState::AddPiggyCoins(300);
    EXPECT_EQ(GameState::progress.piggyCoins, 2000);
    EXPECT_EQ(Saved(GameState::kPiggyKey), 2000);
    GameState::EmptyPiggy();
    EXPECT_EQ(Saved(GameState::kPiggyKey), 0);
    // Only emptying the bank reports a task; the coins added before sent none.
    EXPECT_EQ(tasks_, (std::vector<int32_t>{23}));
    GameState::progress.level = 14;
    EXPECT_FALSE(GameState::PiggyUnlocked());
    GameState::progress.level = 15;
    EXPECT_TRUE(GameState::PiggyUnlocked());
}

class GameStateLevelTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // Shapes 12, 15 and 20 have rows. Level 3 below names shape 99, which has none, to reach
        // the failing path.
        engine::Assets::SetMemoryFile("cfg/Shape",
                                      "编号\t布局\t图块组\nID\tShapeId\titem_sets\n"
                                      "12\t12\t1:3\n15\t15\t1:3\n20\t20\t1:3\n");
        engine::Assets::SetMemoryFile("cfg/Level",
                                      "关卡\t形状\t时间\t金块\nID\tshape_ids\ttime\tgold_blocks\n"
                                      "1\t12\t-1\t\n2\t12|15\t90\t\n3\t99\t60\t\n");
    }
    // Puts the two header lines in front. Each row needs its three tab-separated fields, the last
    // of which may be empty, and a line end of its own.
    void RandomLevels(const std::string& rows) {
        engine::Assets::SetMemoryFile("cfg/RandomLevel",
                                      "编号\t形状\t金块\nID\tshape_ids\tgold_blocks\n" + rows);
    }
};

TEST_F(GameStateLevelTest, AFixedLevelTakesItsShapeAndTimeLimit) {
    GameState::play.timerFrozen = true;
    GameState::SelectLevel(1);
    ASSERT_TRUE(GameState::play.shape.has_value());
    EXPECT_EQ(GameState::play.shape->ShapeId, 12);
    // Seconds from the table become milliseconds without special treatment of the negative value:
    // -1 gives -1000, as 90 gives 90000.
    EXPECT_EQ(GameState::play.timeLimitMs, -1000);
    EXPECT_EQ(GameState::play.timeLeftMs, -1000);
    EXPECT_FALSE(GameState::play.timerFrozen);

    // Two shapes: either may come at every start.
    std::set<int32_t> seen;
    // Were both shapes equally likely, 60 starts would practically never show just one of them.
    for (int i = 0; i < 60; ++i) {
        GameState::SelectLevel(2);
        ASSERT_TRUE(GameState::play.shape.has_value());
        seen.insert(GameState::play.shape->ShapeId);
        EXPECT_EQ(GameState::play.timeLimitMs, 90000);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{12, 15}));
}

TEST_F(GameStateLevelTest, ALevelStartKeepsNothingOfTheLevelBeforeButAllOfTheProgress) {
    GameState::Init();
    GameState::progress.level = 2;
    GameState::progress.bonusMs = 5000.0;
    GameState::SelectLevel(2);
    // The reference is bound to the static object itself, so after the second SelectLevel it shows
    // the values of the new level. Each field set below differs from its value at a start, so a
    // leftover would be noticed; a field added to LevelInPlay needs its own line here.
    game::LevelInPlay& play = GameState::play;
    play.layout = {game::PVec(1, 2, 3, 5)};
    play.center = glm::vec3(1.0f, 2.0f, 3.0f);
    play.boardRootY = 1.0f;
    play.boardRootZ = 2.0f;
    play.timeLeftMs = 12;
    play.timerFrozen = true;
    play.levelStars = 7;
    play.comboCount = 3;
    play.comboTimeLeft = 900.0f;
    play.levelWon = true;
    play.boardInput = true;

    GameState::SelectLevel(1);
    EXPECT_TRUE(play.layout.empty());
    EXPECT_EQ(play.center, glm::vec3(0.0f));
    EXPECT_EQ(play.boardRootY, 0.0f);
    EXPECT_EQ(play.boardRootZ, 0.0f);
    EXPECT_EQ(play.timeLeftMs, -1000);
    EXPECT_FALSE(play.timerFrozen);
    EXPECT_EQ(play.levelStars, 0);
    EXPECT_EQ(play.comboCount, 0);
    EXPECT_EQ(play.comboTimeLeft, 0.0f);
    EXPECT_FALSE(play.levelWon);
    EXPECT_FALSE(play.boardInput);
    // Selecting level 1 does not move the player, who is still at level 2.
    EXPECT_EQ(GameState::progress.level, 2);
    EXPECT_EQ(GameState::progress.tips, 5);
    EXPECT_EQ(GameState::progress.bonusMs, 5000.0);
}

TEST_F(GameStateLevelTest, AShapeWithoutARowLeavesTheShapeEmptyWithALogLine) {
    // The capture has to exist before the call, or the error line would be missed.
    test::LogCapture log;
    GameState::SelectLevel(3);
    EXPECT_FALSE(GameState::play.shape.has_value());
    EXPECT_TRUE(log.HasErrorStartingWith("形状表中没有编号：99"));
}

TEST_F(GameStateLevelTest, LevelsPastTheTableDrawEveryRandomRowFrom1To81) {
    std::string rows;
    // The end rows 1 and 81 get shapes of their own, 15 and 20, and the rest share 12, so the
    // shape tells whether an end of the range was drawn.
    for (int id = 1; id <= 81; ++id) {
        rows += std::to_string(id) + "\t" + (id == 81 ? "20" : (id == 1 ? "15" : "12")) + "\t\n";
    }
    RandomLevels(rows);
    int first = 0, last = 0;
    // With 81 equally likely rows, 2000 draws should hit each end about 25 times, so a range one
    // too short at either end would show as a count of 0.
    for (int i = 0; i < 2000; ++i) {
        GameState::SelectLevel(500);
        ASSERT_TRUE(GameState::play.shape.has_value());
        first += GameState::play.shape->ShapeId == 15 ? 1 : 0;
        last += GameState::play.shape->ShapeId == 20 ? 1 : 0;
        // The random table has no time column; these levels share a limit of 1500000 ms, or 25
        // minutes.
        EXPECT_EQ(GameState::play.timeLimitMs, 1500000);
    }
    EXPECT_GT(first, 0);
    EXPECT_GT(last, 0);
}

TEST_F(GameStateLevelTest, ARandomIdWithoutARowFailsCleanly) {
    // Just one of the 81 ids has a row, so nearly every draw finds none. Each of those must leave
    // the shape empty, not keep the one from an earlier start.
    RandomLevels("1\t12\t\n");
    test::LogCapture log;
    int missing = 0;
    for (int i = 0; i < 200; ++i) {
        GameState::SelectLevel(500);
        missing += GameState::play.shape.has_value() ? 0 : 1;
    }
    EXPECT_GT(missing, 150);
    EXPECT_LT(missing, 200);
    EXPECT_TRUE(log.HasErrorStartingWith("随机关卡表中没有编号："));
}

}  // namespace
