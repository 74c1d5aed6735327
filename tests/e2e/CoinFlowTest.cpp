/*
 * Boots the whole game on an empty store and on a filled one, then checks the coin balance and
 * first-login day through bus messages.
 */
#include <gtest/gtest.h>

#include "core/bus/IMsgResult.h"
#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "features/coins/CoinMgr.h"
#include "support/Harness.h"

namespace {

using core::MsgId;

// Gives -1 when nothing answers, which matches neither 61 nor 0, so a wait keeps polling.
int32_t FirstLoginDay() {
    core::IMsgResult* r = core::MsgSender::SendNil(MsgId::GetFirstLoginDay);
    return r != nullptr ? r->AsInt() : -1;
}

// The booted game's wallet: a new save and one from an earlier launch.
TEST(E2eCoins, ANewSaveHoldsAHundredAndNotesTodayAsTheFirstDay) {
    test::Harness h;
    // 2024-03-01 is day 61 of its leap year.
    ASSERT_TRUE(h.StepUntil([] { return FirstLoginDay() == 61; }, 600));
    EXPECT_EQ(core::MsgSender::GetCoin(), 100);
    EXPECT_EQ(h.Store().GetInt("FirstLoginGame", -1), 61);
    EXPECT_FALSE(features::CoinMgr::IsPastFirstSession());
}

TEST(E2eCoins, ALaterLaunchReadsTheStoredBalanceAndHasNoFirstDay) {
    // Boot is held back so the stored values are in place first.
    test::Harness h({.boot = false});
    h.Store().SetInt("ZoCoin", 250);
    h.Store().SetInt("FirstLoginGame", 61);
    h.Boot();
    ASSERT_TRUE(h.StepUntil([] { return core::MsgSender::GetCoin() == 250; }, 600));
    // 0 is a real answer, unlike -1, although the store holds 61.
    EXPECT_EQ(FirstLoginDay(), 0);
    EXPECT_TRUE(features::CoinMgr::IsPastFirstSession());
}

}  // namespace
