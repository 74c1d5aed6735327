/*
 * Covers core::PayloadAs, with which a handler reads a message as the class it expects. The
 * handler returns what it read as its answer or stores it, the test sends the same id with
 * different payloads, and a LogCapture shows what was logged. The first class named is the one
 * returned; classes listed after it are accepted without a log line but still give null. Any other
 * payload gives null and one line with the id, the expected class and the class that came.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/bus/MsgInt.h"
#include "core/bus/MsgInt2.h"
#include "core/bus/MsgNil.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "core/bus/MsgString.h"
#include "core/bus/PayloadAs.h"
#include "core/data/LogCapture.h"
#include "support/BusFixture.h"

using core::IMsg;
using core::IMsgResult;
using core::MsgId;
using core::MsgRstInt;

namespace {

class PayloadAsTest : public test::BusFixture {};

// Builds the whole expected line, so the tests compare the exact text. The id appears as its
// number and the classes with their namespace.
std::string MismatchLine(MsgId id, const std::string& expected, const std::string& carried) {
    return "消息参数类型错误: id " + std::to_string(static_cast<uint16_t>(id)) + " 应为 " + expected +
           ", 实为 " + carried;
}

TEST_F(PayloadAsTest, AnotherPayloadIsLoggedWithTheIdAndTheExpectedClassAndReadsAsNothing) {
    // UseCoin reads its amount; without one it answers -1.
    AddHandler().Listen(MsgId::UseCoin, [](IMsg& msg) -> IMsgResult* {
        // A MsgInt is the only class accepted here, so even a message without a payload counts as
        // a mismatch.
        auto* amount = core::PayloadAs<core::MsgInt>(msg);
        return MsgRstInt::Get(amount != nullptr ? amount->value : -1);
    });
    struct Case {
        const char* what;
        std::function<IMsgResult*()> send;
        int answer;
        std::vector<std::string> log;
    };
    // Sending 7 as a number gives 7 and no log. The text "7" and the pair 7, 8 give -1, since
    // neither is converted to a MsgInt.
    const std::vector<Case> cases = {
        {"the expected class", [] { return core::MsgSender::SendInt(MsgId::UseCoin, 7); }, 7, {}},
        {"no payload",
         [] { return core::MsgSender::SendNil(MsgId::UseCoin); },
         -1,
         {MismatchLine(MsgId::UseCoin, "core::MsgInt", "core::MsgNil")}},
        {"a text",
         [] { return core::MsgSender::SendString(MsgId::UseCoin, "7"); },
         -1,
         {MismatchLine(MsgId::UseCoin, "core::MsgInt", "core::MsgString")}},
        {"two numbers",
         [] { return core::MsgSender::SendInt2(MsgId::UseCoin, 7, 8); },
         -1,
         {MismatchLine(MsgId::UseCoin, "core::MsgInt", "core::MsgInt2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the lines of one send out of the next comparison.
        test::LogCapture log;
        IMsgResult* r = c.send();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->AsInt(), c.answer);
        // A mismatch is logged below error level: it shows up in others, and errors stays empty.
        EXPECT_EQ(log.others, c.log);
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST_F(PayloadAsTest, ClassesListedAfterTheExpectedOneAreTakenQuietly) {
    // OpenShop takes no payload or a page number; only a MsgInt carries a page.
    int page = -1;
    AddHandler().Listen(MsgId::OpenShop, [&](IMsg& msg) -> IMsgResult* {
        // Naming MsgNil second makes a message without a page a normal case. The pointer is still
        // null for it, so the null check remains necessary.
        auto* withPage = core::PayloadAs<core::MsgInt, core::MsgNil>(msg);
        page = withPage != nullptr ? withPage->value : 0;
        return MsgRstInt::True();
    });
    test::LogCapture log;

    core::MsgSender::SendInt(MsgId::OpenShop, 2);
    EXPECT_EQ(page, 2);
    core::MsgSender::SendNil(MsgId::OpenShop);
    EXPECT_EQ(page, 0);
    EXPECT_TRUE(log.others.empty());

    // Back to -1, so that the 0 below proves the handler ran again and is not left over from
    // SendNil.
    page = -1;
    core::MsgSender::SendString(MsgId::OpenShop, "2");
    EXPECT_EQ(page, 0);
    // The line names only MsgInt as expected, not the MsgNil that would also have been accepted.
    EXPECT_EQ(log.others,
              (std::vector<std::string>{MismatchLine(MsgId::OpenShop, "core::MsgInt", "core::MsgString")}));
}

}  // namespace
