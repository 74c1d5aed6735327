/*
 * Pins how the result classes read as a number, a truth value and a text, whichever of the three a
 * caller asks for. A table of readings runs through one parameterised test, which makes the
 * result, compares the three readings and releases it. Two further cases cover fresh objects for
 * True() and the task list, which has no such reading. The results are made directly and not sent,
 * so the tests give them back to the pool themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/bus/MsgRstBool.h"
#include "core/bus/MsgRstInt.h"
#include "core/bus/MsgRstListTaskData.h"
#include "core/bus/MsgRstLong.h"
#include "core/bus/MsgRstStr.h"
#include "engine/log/Log.h"
#include "support/BusFixture.h"

namespace {

// One row of the table. make is a function and not a ready object, so the result is taken from its
// pool while the test runs, after the fixture has been set up.
struct Reading {
    const char* name;
    std::function<core::IMsgResult*()> make;
    int32_t asInt;
    bool asBool;
    std::string asString;
};

// GoogleTest finds this by argument lookup and prints the row's name on a failure instead of its
// raw bytes.
void PrintTo(const Reading& r, std::ostream* os) {
    *os << r.name;
}

class MsgResultReadings : public test::BusFixture, public ::testing::WithParamInterface<Reading> {};

TEST_P(MsgResultReadings, ReadAsTheClassDefines) {
    const Reading& c = GetParam();
    core::IMsgResult* r = c.make();
    EXPECT_EQ(r->AsInt(), c.asInt);
    EXPECT_EQ(r->AsBool(), c.asBool);
    EXPECT_EQ(r->AsString(), c.asString);
    // No bus holds this result, so no tick would recycle it. The cast crosses from the result
    // interface to the pool interface of the same object.
    core::ObjectPool::Instance().Release(dynamic_cast<core::IPoolable*>(r));
}

// An int result is true only when it equals 1, so 2 and -1 are false, while a long is true when it
// is not 0. AsInt on a long keeps the low 32 bits: 4294967297 is 2^32 + 1 and gives 1, 0xFFFFFFFF
// gives -1, and 2^32 gives 0 although it still reads as true.
INSTANTIATE_TEST_SUITE_P(
    AllResultClasses, MsgResultReadings,
    ::testing::Values(
        Reading{"IntOne", [] { return core::MsgRstInt::Get(1); }, 1, true, "1"},
        Reading{"IntTwoIsNotTrue", [] { return core::MsgRstInt::Get(2); }, 2, false, "2"},
        Reading{"IntMinusOneIsNotTrue", [] { return core::MsgRstInt::Get(-1); }, -1, false, "-1"},
        Reading{"IntFalse", [] { return core::MsgRstInt::False(); }, 0, false, "0"},
        Reading{"BoolTrue", [] { return core::MsgRstBool::Get(true); }, 1, true, "True"},
        Reading{"BoolFalse", [] { return core::MsgRstBool::Get(false); }, 0, false, "False"},
        Reading{"Str", [] { return core::MsgRstStr::Get("hello"); }, 0, false, "hello"},
        Reading{"LongLow32Bits", [] { return core::MsgRstLong::Get(4294967297LL); }, 1, true, "4294967297"},
        Reading{"LongWrapsNegative", [] { return core::MsgRstLong::Get(0xFFFFFFFFLL); }, -1, true,
                "4294967295"},
        Reading{"LongHighBitsOnly", [] { return core::MsgRstLong::Get(1LL << 32); }, 0, true, "4294967296"},
        Reading{"LongZero", [] { return core::MsgRstLong::Get(0); }, 0, false, "0"}),
    [](const ::testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

class MsgResultTest : public test::BusFixture {};

TEST_F(MsgResultTest, TrueAndFalseTakeAFreshObjectAtEveryUse) {
    core::MsgRstInt* a = core::MsgRstInt::True();
    core::MsgRstInt* b = core::MsgRstInt::True();
    EXPECT_NE(a, b);
    // Writing through one result must not reach the other, which a shared constant object for
    // True() would allow.
    a->value = 7;
    EXPECT_EQ(b->AsInt(), 1);
    EXPECT_EQ(Pool<core::MsgRstInt>().CreatedCount, 2);
}

TEST_F(MsgResultTest, TheTaskListHasNoScalarReadingAndSaysSo) {
    std::vector<core::TaskData> tasks(2);
    core::MsgRstListTaskData* r = core::MsgRstListTaskData::Get(&tasks);
    int errors = 0;
    // The hook counts errors only, so other log lines do not disturb the total.
    int hook = engine::Log::AddHook([&](engine::LogLevel level, std::string_view) {
        errors += level == engine::LogLevel::Error ? 1 : 0;
    });
    EXPECT_EQ(r->AsInt(), 0);
    EXPECT_FALSE(r->AsBool());
    EXPECT_EQ(r->AsString(), "");
    engine::Log::RemoveHook(hook);
    // Each of the three readings above logs one error and still returns its empty value.
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(r->Result->size(), 2u);
    core::ObjectPool::Instance().Release(r);
    // Release resets the list pointer, so a pooled result does not keep referring to the caller's
    // tasks.
    EXPECT_EQ(r->Result, nullptr);
}

}  // namespace
