/*
 * Follows a message from a core::MsgSender call through the registered handlers and back to the
 * caller. The cases register handlers with AddHandler and Listen, send, and then look at the
 * answer, the order of calls and the pool counts. A message goes back to its pool when its send
 * returns, while a result stays queued on the bus until Tick hands it back. Where several handlers
 * listen for an id, the last one decides the answer, even if that answer is null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString2.h"
#include "support/BusFixture.h"

using core::IMsg;
using core::IMsgResult;
using core::MsgId;
using core::MsgRstInt;

namespace {

class MsgBusTest : public test::BusFixture {};

TEST_F(MsgBusTest, EveryHandlerIsCalledInOrderAndTheLastAnswerWins) {
    std::vector<std::string> calls;
    AddHandler().Listen(MsgId::GetCoin, [&](IMsg&) -> IMsgResult* {
        calls.push_back("first");
        return MsgRstInt::Get(10);
    });
    AddHandler();  // knows nothing: skipped
    AddHandler().Listen(MsgId::GetCoin, [&](IMsg&) -> IMsgResult* {
        calls.push_back("second");
        return MsgRstInt::Get(20);
    });

    IMsgResult* r = core::MsgSender::SendNil(MsgId::GetCoin);

    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AsInt(), 20);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Both answers are queued, the overruled 10 as well as the winning 20, so no result is lost to
    // its pool.
    EXPECT_EQ(bus->QueuedResults(), 2u);
    bus->Tick(16.0f);
    EXPECT_EQ(bus->QueuedResults(), 0u);
    // The second result was taken while the first was still out, so the pool had to make two
    // objects, and both are idle after the tick.
    EXPECT_EQ(Pool<MsgRstInt>().IdleCount(), 2u);
}

TEST_F(MsgBusTest, AnEmptyLastAnswerReplacesAnEarlierOne) {
    AddHandler().Listen(MsgId::HasVideo, [](IMsg&) -> IMsgResult* { return MsgRstInt::True(); });
    AddHandler().Listen(MsgId::HasVideo, [](IMsg&) -> IMsgResult* { return nullptr; });

    EXPECT_EQ(core::MsgSender::SendNil(MsgId::HasVideo), nullptr);
    EXPECT_FALSE(core::MsgSender::HasVideo());
    // The earlier answer is still queued and recycled at the tick.
    bus->Tick(0.0f);
    // The first handler ran once for SendNil and once for HasVideo with no tick between. Its first
    // True() was still queued then, so the second send needed a new object, which makes two.
    EXPECT_EQ(Pool<MsgRstInt>().IdleCount(), 2u);
}

TEST_F(MsgBusTest, AnUnhandledIdReturnsEmptyAndLeavesThePoolBalanced) {
    AddHandler().Listen(MsgId::OpenShop, [](IMsg&) -> IMsgResult* { return MsgRstInt::True(); });

    // The one handler listens for OpenShop only, so UseCoin reaches nobody and the answer is null.
    EXPECT_EQ(core::MsgSender::SendInt(MsgId::UseCoin, 5), nullptr);

    core::TypePool& pool = Pool<core::MsgInt>();
    // The message object was still taken from the pool for the send and given back afterwards: one
    // created, one idle.
    EXPECT_EQ(pool.CreatedCount, 1);
    EXPECT_EQ(pool.IdleCount(), 1u);
    // Get takes the idle object instead of making another, so CreatedCount stays at 1. No send
    // owns this message, so the test has to release it by hand.
    core::MsgInt* again = core::MsgInt::Get(MsgId::OpenShop, 0);
    EXPECT_EQ(pool.CreatedCount, 1);
    core::ObjectPool::Instance().Release(again);
}

TEST_F(MsgBusTest, NobodyAnsweringGivesTheSafeDefaults) {
    // With no handler the send yields null, which the typed helpers turn into false and 0 so that
    // callers need no null check.
    EXPECT_FALSE(core::MsgSender::HasVideo());
    EXPECT_EQ(core::MsgSender::GetCoin(), 0);
}

TEST_F(MsgBusTest, AResultKeepsItsValueUntilTheNextTick) {
    AddHandler().Listen(MsgId::GetCoin, [](IMsg&) -> IMsgResult* { return MsgRstInt::Get(77); });

    IMsgResult* r = core::MsgSender::SendNil(MsgId::GetCoin);
    // The cast holds because the only handler for GetCoin returns a MsgRstInt; InPool and value
    // are read through this type below.
    auto* asInt = static_cast<MsgRstInt*>(r);
    core::MsgSender::SendNil(MsgId::OpenMain);  // other traffic in the same frame
    EXPECT_EQ(r->AsInt(), 77);
    EXPECT_FALSE(asInt->InPool());

    bus->Tick(16.0f);
    EXPECT_TRUE(asInt->InPool());
    // The pool keeps the object after the tick, so the pointer can still be read, but the value
    // was reset. A caller must copy what it needs out of a result before the next tick.
    EXPECT_EQ(asInt->value, 0);
}

TEST_F(MsgBusTest, TheFirstListenForAnIdWins) {
    auto& h = AddHandler();
    h.Listen(MsgId::GetCoin, [](IMsg&) -> IMsgResult* { return MsgRstInt::Get(1); });
    // Within one handler a second Listen for the same id has no effect. This is the reverse of two
    // handlers sharing an id, where the later one decides the answer.
    h.Listen(MsgId::GetCoin, [](IMsg&) -> IMsgResult* { return MsgRstInt::Get(2); });

    EXPECT_EQ(core::MsgSender::GetCoin(), 1);
}

// A function that listens for more ids while it runs keeps running safely and
// the new ids are answered from then on.
TEST_F(MsgBusTest, AHandlerListeningForMoreIdsWhileItRunsKeepsItsOwnFunction) {
    auto& h = AddHandler();
    int calls = 0;
    h.Listen(MsgId::GetCoin, [&](IMsg&) -> IMsgResult* {
        // The function changes the handler's own list while it is being called from it, and still
        // uses its captures afterwards.
        ++calls;
        for (int k = 0; k < 64; ++k) {  // enough to move a growing list of functions
            // Uses ids 1000 to 1063. The second GetCoin repeats these calls, which changes nothing
            // because the first Listen for an id stays.
            h.Listen(MsgId(uint16_t(1000 + k)), [](IMsg&) -> IMsgResult* { return nullptr; });
        }
        h.Listen(MsgId::HasVideo, [](IMsg&) -> IMsgResult* { return MsgRstInt::True(); });
        return MsgRstInt::Get(calls * 10);
    });

    EXPECT_EQ(core::MsgSender::GetCoin(), 10);
    // The count reaches 2 and gives 2 * 10, so the captured calls was still the test's own
    // variable after the list had grown.
    EXPECT_EQ(core::MsgSender::GetCoin(), 20);
    EXPECT_TRUE(core::MsgSender::HasVideo());
}

TEST_F(MsgBusTest, AHandlerConstructedDuringADispatchIsOfferedTheMessageLast) {
    std::vector<std::string> calls;
    auto& registry = AddHandler();
    registry.Listen(MsgId::InitMgrCtrl, [&](IMsg&) -> IMsgResult* {
        calls.push_back("registry");
        // This handler joins while the bus is still going through its handlers for the same id.
        auto& late = AddHandler();
        // The inner function outlives the outer call, but calls belongs to the test body, so the
        // captured reference stays valid for the whole send.
        late.Listen(MsgId::InitMgrCtrl, [&](IMsg&) -> IMsgResult* {
            calls.push_back("late");
            return MsgRstInt::Get(2);
        });
        return MsgRstInt::Get(1);
    });
    AddHandler().Listen(MsgId::InitMgrCtrl, [&](IMsg&) -> IMsgResult* {
        calls.push_back("existing");
        return nullptr;
    });

    IMsgResult* r = core::MsgSender::SendNil(MsgId::InitMgrCtrl);

    // The late handler joins at the end, behind the one registered before the send, and is still
    // reached in the same send.
    EXPECT_EQ(calls, (std::vector<std::string>{"registry", "existing", "late"}));
    ASSERT_NE(r, nullptr);
    // The null from the existing handler in the middle does not stop the dispatch; the late
    // handler answers last, so its 2 replaces the registry's 1.
    EXPECT_EQ(r->AsInt(), 2);
}

TEST_F(MsgBusTest, ANestedSendReleasesItsOwnMessageAndQueuesItsResults) {
    AddHandler().Listen(MsgId::GetCoin, [](IMsg&) -> IMsgResult* { return MsgRstInt::Get(5); });
    AddHandler().Listen(MsgId::UseCoin, [](IMsg& msg) -> IMsgResult* {
        // The cast relies on UseCoin being sent with SendInt in this test; the bus hands over a
        // plain IMsg.
        int amount = static_cast<core::MsgInt&>(msg).value;
        // Starts a second send inside the running one. It uses a MsgNil of its own, so the outer
        // MsgInt is untouched.
        int coins = core::MsgSender::GetCoin();
        return coins >= amount ? MsgRstInt::True() : MsgRstInt::False();
    });

    IMsgResult* r = core::MsgSender::SendInt(MsgId::UseCoin, 3);

    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->AsBool());
    // One result comes from each send: the 5 coins and the True() from 5 >= 3. The inner one is
    // not recycled when the inner send ends; both wait for the tick.
    EXPECT_EQ(bus->QueuedResults(), 2u);
    EXPECT_EQ(Pool<core::MsgInt>().IdleCount(), 1u);
    EXPECT_EQ(Pool<core::MsgNil>().IdleCount(), 1u);
}

TEST_F(MsgBusTest, TheMessageIsClearedAndIdleOnceSendReturns) {
    core::MsgInt* seen = nullptr;
    AddHandler().Listen(MsgId::InCome, [&](IMsg& msg) -> IMsgResult* {
        // The pointer is kept only to inspect the pooled object later. A real handler must not
        // hold on to a message, since it is reset once the send returns.
        seen = static_cast<core::MsgInt*>(&msg);
        EXPECT_EQ(seen->value, 42);
        return MsgRstInt::True();
    });

    core::MsgSender::SendInt(MsgId::InCome, 42);

    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->InPool());
    EXPECT_EQ(seen->value, 0);
    // The id is cleared along with the value, so an idle message no longer names what it was sent
    // for.
    EXPECT_EQ(static_cast<uint16_t>(seen->Id()), 0);
}

TEST_F(MsgBusTest, InComeSendsTheAmountThenTheAnalyticsEvent) {
    std::vector<std::string> seen;
    auto& h = AddHandler();
    h.Listen(MsgId::InCome, [&](IMsg& msg) -> IMsgResult* {
        seen.push_back("InCome " + std::to_string(static_cast<core::MsgInt&>(msg).value));
        return MsgRstInt::True();
    });
    h.Listen(MsgId::UmengLog, [&](IMsg& msg) -> IMsgResult* {
        // UmengLog carries two texts here, the event name and its detail, which InCome fills with
        // "InCome" and "video".
        auto& m = static_cast<core::MsgString2&>(msg);
        seen.push_back(m.text1 + " " + m.text2);
        return nullptr;
    });

    core::MsgSender::InCome(30, "video");

    // One handler records both sends in a single list, so the comparison fixes their order as well
    // as their contents.
    EXPECT_EQ(seen, (std::vector<std::string>{"InCome 30", "InCome video"}));
}

TEST_F(MsgBusTest, AHandlerTestsThePayloadClassBeforeReadingIt) {
    int tab = -1;
    AddHandler().Listen(MsgId::OpenShop, [&](IMsg& msg) -> IMsgResult* {
        // The same id arrives with and without a number. dynamic_cast gives null for the MsgNil
        // from SendNil, which is read as tab 0; the -1 at the start shows that the handler really
        // ran.
        auto* withTab = dynamic_cast<core::MsgInt*>(&msg);
        tab = withTab != nullptr ? withTab->value : 0;
        return MsgRstInt::True();
    });

    core::MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(tab, 0);
    core::MsgSender::SendInt(MsgId::OpenShop, 2);
    EXPECT_EQ(tab, 2);
}

}  // namespace
