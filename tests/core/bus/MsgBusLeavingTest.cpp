/*
 * Checks what happens to a MsgBus when its handlers are destroyed: before, during and after a
 * dispatch, and with two buses alive. The fixture owns the handlers, and resetting one makes it
 * leave the bus it joined. Handlers write their names to a list when called, so a skipped or
 * doubled call shows. When several handlers answer, the sender gets the last answer, which lets a
 * number tell who was called last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgSender.h"
#include "support/BusFixture.h"

using core::IMsg;
using core::IMsgResult;
using core::MsgId;
using core::MsgRstInt;

namespace {

// Handlers that note their name when offered GetCoin and answer their place.
class MsgBusLeaving : public test::BusFixture {
protected:
    // The name and the answer are copied into the function, which outlives this call. The returned
    // reference is good until the fixture's handlers entry is reset or cleared.
    test::ScriptedHandler& Counting(std::string name, int answer) {
        auto& h = AddHandler();
        h.Listen(MsgId::GetCoin, [this, name, answer](IMsg&) -> IMsgResult* {
            calls_.push_back(name);
            return MsgRstInt::Get(answer);
        });
        return h;
    }

    std::vector<std::string> calls_;
};

TEST_F(MsgBusLeaving, AHandlerDestroyedBeforeTheBusIsGoneFromIt) {
    Counting("first", 1);
    Counting("second", 2);
    ASSERT_EQ(bus->HandlerCount(), 2u);

    // Resetting leaves an empty pointer in the fixture's own vector, so index 0 still means
    // "first"; the bus drops its entry.
    handlers[1].reset();
    EXPECT_EQ(bus->HandlerCount(), 1u);
    EXPECT_EQ(core::MsgSender::GetCoin(), 1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first"}));

    handlers[0].reset();
    EXPECT_EQ(bus->HandlerCount(), 0u);
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::GetCoin), nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first"}));
}

// Handler i answers i, so the expected answer is the index of the last one called. When the second
// destroys the last, only a and b run and the answer is 1; in the other cases c is reached and
// gives 2.
TEST_F(MsgBusLeaving, AHandlerDestroyedDuringADispatchIsSkippedAndTheRestAreCalledOnce) {
    struct Case {
        const char* what;
        size_t destroyer;
        size_t victim;
        bool nestedSend;  // the destroyer sends another message after the destruction
        std::vector<std::string> calls;
        int answer;
    };
    const std::vector<Case> cases = {
        {"the first destroys itself", 0, 0, false, {"a", "b", "c"}, 2},
        {"the first destroys the second", 0, 1, false, {"a", "c"}, 2},
        {"the second destroys the first", 1, 0, false, {"a", "b", "c"}, 2},
        {"the last destroys itself", 2, 2, false, {"a", "b", "c"}, 2},
        {"the second destroys the last", 1, 2, false, {"a", "b"}, 1},
        {"the second destroys the first, then sends", 1, 0, true, {"a", "b", "c"}, 2},
        {"the first destroys the second, then sends", 0, 1, true, {"a", "c"}, 2},
    };
    const std::vector<std::string> names = {"a", "b", "c"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handlers.clear();
        calls_.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            AddHandler().Listen(MsgId::GetCoin, [this, &c, &names, i](IMsg&) -> IMsgResult* {
                calls_.push_back(names[i]);
                // Taken before the destruction, while the captured i can still be read.
                IMsgResult* answer = MsgRstInt::Get(static_cast<int32_t>(i));
                if (i == c.destroyer) {
                    // This function may be destroyed with its handler: only locals from here on.
                    auto& held = handlers;
                    // c is reached through the function's captures, which may be gone after the
                    // reset. The index c.victim is read before the reset starts.
                    const bool nested = c.nestedSend;
                    held[c.victim].reset();
                    if (nested) {
                        // No handler listens for this id; the point is that an inner dispatch ends
                        // while the outer one is still running. If the inner one closed the gap
                        // left by a, then c would move from index 2 to 1 and the outer loop, going
                        // on to 2, would miss it.
                        core::MsgSender::SendNil(MsgId::OpenMain);
                    }
                }
                return answer;
            });
        }

        IMsgResult* r = core::MsgSender::SendNil(MsgId::GetCoin);

        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->AsInt(), c.answer);
        EXPECT_EQ(calls_, c.calls);
        // The emptied slot is gone once the dispatch is over; the others keep their order.
        ASSERT_EQ(bus->HandlerCount(), 2u);
        std::vector<const core::IMsgHandler*> left;
        for (size_t i = 0; i < names.size(); ++i) {
            if (handlers[i] != nullptr) {
                left.push_back(handlers[i].get());
            }
        }
        EXPECT_EQ(bus->HandlerAt(0), left[0]);
        EXPECT_EQ(bus->HandlerAt(1), left[1]);
        // Recycles the queued answers, so the next case starts with an empty queue.
        bus->Tick(0.0f);
    }
}

TEST_F(MsgBusLeaving, AHandlerThatOutlivesItsBusDoesNotTouchIt) {
    Counting("first", 1);
    bus.reset();
    EXPECT_EQ(core::MsgBus::Instance, nullptr);
    // Clearing after the bus has gone is the order under test: the handler must know that its bus
    // no longer exists.
    handlers.clear();  // its destructor must not reach the dead bus

    bus = std::make_unique<core::MsgBus>();
    Counting("fresh", 3);
    EXPECT_EQ(core::MsgSender::GetCoin(), 3);
    EXPECT_EQ(calls_, (std::vector<std::string>{"fresh"}));
}

TEST_F(MsgBusLeaving, AHandlerLeavesTheBusItJoinedAlsoWhenANewerBusIsCurrent) {
    Counting("old", 1);
    // The newest bus becomes the current one, so "new" joins it while "old" stays where it was.
    // Leaving must go by the bus joined, not by MsgBus::Instance.
    auto newer = std::make_unique<core::MsgBus>();
    Counting("new", 2);
    ASSERT_EQ(bus->HandlerCount(), 1u);
    ASSERT_EQ(newer->HandlerCount(), 1u);

    handlers[0].reset();
    EXPECT_EQ(bus->HandlerCount(), 0u);
    EXPECT_EQ(newer->HandlerCount(), 1u);

    // The older bus goes first; the handler on the newer one still leaves it.
    bus.reset();
    handlers[1].reset();
    EXPECT_EQ(newer->HandlerCount(), 0u);
    EXPECT_EQ(core::MsgSender::SendNil(MsgId::GetCoin), nullptr);
}

TEST_F(MsgBusLeaving, AHandlerAddedTwiceLeavesWithBothEntries) {
    auto& h = Counting("twice", 1);
    // The fixture has already added the handler once, so the bus now holds two entries for it and
    // one send calls it twice.
    bus->AddHandler(&h);
    EXPECT_EQ(core::MsgSender::GetCoin(), 1);
    EXPECT_EQ(calls_.size(), 2u);

    handlers.clear();
    // Both entries must go: one left behind would point at a destroyed handler on the next send.
    EXPECT_EQ(bus->HandlerCount(), 0u);
}

}  // namespace
