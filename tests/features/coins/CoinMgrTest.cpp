/*
 * Drives the coin wallet over the message bus and checks its balance, the messages that follow a
 * change, the record of the first login and the reward for a video. A test may seed the in-memory
 * store first, then calls Launch, which builds the manager and after it the spy. The spy shows the
 * order of the messages, while a separate handler keeps the content of the task reports in tasks_.
 * Saved values are read in two places: PlayerPrefsMgr gives the value with unflushed changes,
 * store_ gives what has really been written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgHandler.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgTaskType.h"
#include "core/bus/TaskType.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "features/coins/CoinMgr.h"
#include "support/BusFixture.h"
#include "support/BusSpy.h"

namespace {

using core::MsgId;
using core::PlayerPrefsMgr;
using features::CoinMgr;

// 2023-11-14 10:00:00 local: day 318 of the year.
constexpr double kTuesdayTen = 1699956000.0;
// The ten months before November have 304 days in a common year, and 304 + 14 = 318.
constexpr int32_t kDay = 318;

// The wallet over an in-memory store and a manual wall clock; a spy built after it
// sees what it sends.
class Coins : public test::BusFixture {
protected:
    void SetUp() override {
        BusFixture::SetUp();
        engine::Time::SetClock(&clock_);
        PlayerPrefsMgr::SetStore(&store_);
        // Registered before any Launch, so it also hears reports sent while the manager starts.
        // The cast relies on CompleteTask carrying a MsgTaskType. Returning null leaves the
        // message without an answer.
        AddHandler().Listen(MsgId::CompleteTask, [this](core::IMsg& m) -> core::IMsgResult* {
            const auto& t = static_cast<core::MsgTaskType&>(m);
            tasks_.push_back({t.taskType, t.value, t.add});
            return nullptr;
        });
    }
    void TearDown() override {
        // The spy and the manager go in reverse order of their creation, and before the base
        // fixture takes down its own part.
        spy_.reset();
        mgr_.reset();
        BusFixture::TearDown();
    }
    // Plays one start of the app. The old objects and the static state are dropped while store_
    // and the clock stay, so a second call in a test acts as a relaunch on the same device. The
    // spy comes after Init, so what Init sends is not in its record.
    void Launch() {
        spy_.reset();
        mgr_.reset();
        CoinMgr::ResetForTests();
        mgr_ = core::MsgHandler::Create<CoinMgr>();
        mgr_->Init();
        spy_ = core::MsgHandler::Create<test::BusSpy>();
        spy_->Watch(MsgId::RefashCoin).Watch(MsgId::CompleteTask);
    }
    // A missing answer fails the test and gives -1, which differs from both the 0 of a refusal and
    // the 1 of a success.
    int32_t Send(MsgId id, int32_t amount) {
        core::IMsgResult* r = core::MsgSender::SendInt(id, amount);
        EXPECT_NE(r, nullptr);
        return r != nullptr ? r->AsInt() : -1;
    }

    struct Task {
        int32_t type;
        int32_t value;
        bool add;
        bool operator==(const Task&) const = default;
    };
    // The task reports, in order: type, value, add.
    std::vector<Task> tasks_;
    engine::ManualClock clock_{kTuesdayTen};
    engine::MemoryPrefStore store_;
    std::unique_ptr<CoinMgr> mgr_;
    std::unique_ptr<test::BusSpy> spy_;
};

TEST_F(Coins, AFreshInstallStartsWithAHundredAndNotesTheFirstLaunchOnTheStoreItself) {
    Launch();
    EXPECT_EQ(core::MsgSender::GetCoin(), 100);
    EXPECT_EQ(CoinMgr::firstLoginDay, kDay);
    EXPECT_EQ(CoinMgr::firstLoginHour, 10);
    core::IMsgResult* day = core::MsgSender::SendNil(MsgId::GetFirstLoginDay);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->AsInt(), kDay);
    // Written past the cache: the store holds it before any flush.
    EXPECT_EQ(PlayerPrefsMgr::DirtyIntCount(), 0u);
    // The default of -1 tells a missing key from a stored day; a default of 0 could pass for the
    // answer of a later launch.
    EXPECT_EQ(store_.GetInt(CoinMgr::kFirstLoginKey, -1), kDay);
}

TEST_F(Coins, ASecondLaunchOnTheSameDayAnswersNoFirstDayAndIsPastTheFirstSession) {
    Launch();
    EXPECT_FALSE(CoinMgr::IsPastFirstSession());
    // The statics are cleared but the store still holds day 318, so this launch is not the first.
    // The day and hour stay 0, and the first session counts as past although the clock has not
    // moved.
    Launch();
    EXPECT_EQ(CoinMgr::firstLoginDay, 0);
    EXPECT_EQ(CoinMgr::firstLoginHour, 0);
    core::IMsgResult* day = core::MsgSender::SendNil(MsgId::GetFirstLoginDay);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->AsInt(), 0);
    EXPECT_TRUE(CoinMgr::IsPastFirstSession());
    EXPECT_EQ(store_.GetInt(CoinMgr::kFirstLoginKey, -1), kDay);
}

TEST_F(Coins, TheFirstSessionLastsTwoHoursEitherSideOfTheFirstHourOnItsDay) {
    Launch();
    struct Case {
        double offsetHours;
        bool past;
    };
    // Whole hours are compared and minutes do not count: 2.99 hours on is 12:59, hour 12, which is
    // 2 from 10 and still inside, while 13:00 is 3 away and past. Backwards, 8:00 is inside and
    // 7:00 is past. The offset of 24 meets hour 10 again, but on day 319.
    const std::vector<Case> cases = {{0, false},  {2, false}, {2.99, false}, {3, true},
                                     {-2, false}, {-3, true}, {13.5, true},  {24, true}};
    for (const Case& c : cases) {
        clock_.SetLocalWallSeconds(kTuesdayTen + c.offsetHours * 3600.0);
        EXPECT_EQ(CoinMgr::IsPastFirstSession(), c.past) << c.offsetHours;
    }
    // The same hour on another day is past it.
    EXPECT_TRUE(CoinMgr::IsPastFirstSession(kDay + 1, 10));
}

TEST_F(Coins, TheBalanceComesBackFromTheStore) {
    store_.SetInt(CoinMgr::kCoinKey, 37);
    Launch();
    EXPECT_EQ(core::MsgSender::GetCoin(), 37);
}

TEST_F(Coins, ASpendOfExactlyTheBalanceLeavesNoneAndOneMoreIsRefusedWithNothingSent) {
    store_.SetInt(CoinMgr::kCoinKey, 50);
    Launch();
    // A refused spend must leave no trace: the answer is 0, the balance stays 50, and no write is
    // queued in the cache.
    EXPECT_EQ(Send(MsgId::UseCoin, 51), 0);
    EXPECT_EQ(core::MsgSender::GetCoin(), 50);
    EXPECT_TRUE(spy_->All().empty());
    EXPECT_TRUE(tasks_.empty());
    EXPECT_EQ(PlayerPrefsMgr::DirtyIntCount(), 0u);

    // The limit is inclusive: 50 - 50 = 0 is allowed.
    EXPECT_EQ(Send(MsgId::UseCoin, 50), 1);
    EXPECT_EQ(core::MsgSender::GetCoin(), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetInt(CoinMgr::kCoinKey, -1), 0);
    // The order matters here: first the new balance, 0, for the display, then the task report with
    // the amount spent, 50.
    ASSERT_EQ(spy_->All().size(), 2u);
    EXPECT_EQ(spy_->All()[0].id, MsgId::RefashCoin);
    EXPECT_EQ(spy_->All()[0].value, 0);
    EXPECT_EQ(spy_->All()[1].id, MsgId::CompleteTask);
    ASSERT_EQ(tasks_.size(), 1u);
    EXPECT_EQ(tasks_[0], (Task{static_cast<int32_t>(core::TaskType::LJ_UseCoin), 50, true}));

    // Emptied so that the checks below see the next request alone, made on a balance of 0.
    spy_->Clear();
    tasks_.clear();
    EXPECT_EQ(Send(MsgId::UseCoin, 1), 0);
    EXPECT_EQ(core::MsgSender::GetCoin(), 0);
    EXPECT_TRUE(spy_->All().empty());
    EXPECT_TRUE(tasks_.empty());
}

TEST_F(Coins, IncomeAddsWithoutABoundAndEvenNothingIsAnnounced) {
    Launch();
    // The balance goes 100, 100, 140, 1000140. An income of 0 still gets the full treatment, a
    // refresh and a task report with value 0, unlike a refused spend.
    for (int32_t amount : {0, 40, 1000000}) {
        spy_->Clear();
        tasks_.clear();
        const int32_t before = core::MsgSender::GetCoin();
        EXPECT_EQ(Send(MsgId::InCome, amount), 1);
        EXPECT_EQ(core::MsgSender::GetCoin(), before + amount);
        EXPECT_EQ(PlayerPrefsMgr::GetInt(CoinMgr::kCoinKey, -1), before + amount);
        ASSERT_EQ(spy_->All().size(), 2u) << amount;
        EXPECT_EQ(spy_->All()[0].id, MsgId::RefashCoin);
        EXPECT_EQ(spy_->All()[0].value, before + amount);
        EXPECT_EQ(spy_->All()[1].id, MsgId::CompleteTask);
        ASSERT_EQ(tasks_.size(), 1u);
        EXPECT_EQ(tasks_[0], (Task{static_cast<int32_t>(core::TaskType::Daily_GetCoin), amount, true}));
    }
    // The write is deferred: the store sees it at the next flush.
    EXPECT_EQ(store_.GetInt(CoinMgr::kCoinKey, -1), -1);
    PlayerPrefsMgr::FlushNow();
    EXPECT_EQ(store_.GetInt(CoinMgr::kCoinKey, -1), 1000140);
}

TEST_F(Coins, AMessageWithoutAnAmountChangesNothing) {
    Launch();
    // SendNil carries no integer, so the manager must notice the missing amount and answer 0
    // instead of reading one.
    for (MsgId id : {MsgId::UseCoin, MsgId::InCome}) {
        core::IMsgResult* r = core::MsgSender::SendNil(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->AsInt(), 0);
    }
    EXPECT_EQ(core::MsgSender::GetCoin(), 100);
    EXPECT_TRUE(spy_->All().empty());
}

TEST_F(Coins, OneVideoPaysNinetyAndFiveMoreEachUpToTheFourth) {
    // The reward is 90 + 5 × the count, with the count held between 0 and 4: 3 gives 105, 9 is
    // taken as 4 and gives 110, and -1 is taken as 0 and gives 90.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 90},  {1, 95},  {2, 100}, {3, 105},
                                                            {4, 110}, {9, 110}, {-1, 90}};
    for (const auto& [watched, coins] : cases) {
        EXPECT_EQ(CoinMgr::VideoCoinReward(watched), coins) << watched;
    }
}

TEST_F(Coins, TheOfferOfNowFollowsTheAdsManagersCountAndIsNinetyWithoutOne) {
    EXPECT_EQ(CoinMgr::VideoCoinReward(), 90);
    int32_t watched = 0;
    // The callback holds a reference to a local variable, so it must be removed before this test
    // returns.
    CoinMgr::adsWatchedCount = [&watched] { return watched; };
    for (const auto& [count, coins] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 90}, {1, 95}, {4, 110}, {0, 90}}) {
        watched = count;
        EXPECT_EQ(CoinMgr::VideoCoinReward(), coins) << count;
    }
    // The reset drops the callback. With it still in place, a count of 3 would give 105 instead of
    // 90.
    CoinMgr::ResetForTests();
    watched = 3;
    EXPECT_EQ(CoinMgr::VideoCoinReward(), 90);
}

TEST_F(Coins, TheCoinCounterAndThirdSignWindowAreAnsweredQuietly) {
    Launch();
    core::IMsgResult* r = core::MsgSender::SendNil(MsgId::OpenShowCoin);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 1);
    // This message gets a null answer, where OpenShowCoin gets 1. Neither leads to one of the two
    // messages the spy watches, RefashCoin and CompleteTask.
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::OpenSign3Wnd), nullptr);
    EXPECT_TRUE(spy_->All().empty());
}

}  // namespace
