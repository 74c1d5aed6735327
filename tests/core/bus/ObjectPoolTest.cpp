/*
 * Tests the pools that recycle messages and results: creation on demand, reuse in order of
 * release, reset on release, and what happens to objects that do not fit or have no pool. Most
 * cases go through core::ObjectPool, which picks the TypePool by the object's PoolType; the
 * capacity cases build a TypePool of their own. An object may be used from Get until Release,
 * after which the pool may hand it to someone else.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/bus/MsgInt.h"
#include "core/bus/ObjectPool.h"
#include "core/bus/TypePool.h"
#include "engine/log/Log.h"
#include "support/BusFixture.h"

namespace {

class ObjectPoolTest : public test::BusFixture {};

TEST_F(ObjectPoolTest, GetOnAnEmptyPoolCreatesAndReuseIsFirstInFirstOut) {
    auto& pool = Pool<core::MsgInt>();
    core::MsgInt* a = core::MsgInt::Get(core::MsgId::InCome, 1);
    core::MsgInt* b = core::MsgInt::Get(core::MsgId::InCome, 2);
    EXPECT_EQ(pool.CreatedCount, 2);

    core::ObjectPool::Instance().Release(a);
    core::ObjectPool::Instance().Release(b);
    // a was released first, so it comes out first. Both requests are met from the idle objects and
    // nothing new is created.
    EXPECT_EQ(core::MsgInt::Get(core::MsgId::InCome, 3), a);
    EXPECT_EQ(core::MsgInt::Get(core::MsgId::InCome, 4), b);
    EXPECT_EQ(pool.CreatedCount, 2);
}

TEST_F(ObjectPoolTest, ADoubleReleaseResetsAgainButQueuesOnce) {
    auto& pool = Pool<core::MsgInt>();
    core::MsgInt* m = core::MsgInt::Get(core::MsgId::InCome, 9);
    core::ObjectPool::Instance().Release(m);
    m->value = 5;  // someone wrote to an idle object
    // The second release still runs the reset, which wipes the stray 5, but the object must not
    // enter the queue twice.
    core::ObjectPool::Instance().Release(m);

    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(m->value, 0);
    EXPECT_EQ(core::MsgInt::Get(core::MsgId::InCome, 1), m);
    // m is in use again, so a new object is needed. Had it been queued twice, two owners would now
    // share it.
    EXPECT_NE(core::MsgInt::Get(core::MsgId::InCome, 1), m);
}

// A type finds its pool once; after a reset it finds the new pool, not the freed one.
TEST_F(ObjectPoolTest, AfterAResetATypeTakesFromItsNewPool) {
    core::MsgInt* before = core::MsgInt::Get(core::MsgId::InCome, 1);
    core::ObjectPool::Instance().Release(before);
    // The reset frees the old pools and their objects, so before must not be touched from here on.
    core::ObjectPool::Instance().ResetForTests();
    core::MsgInt* m = core::MsgInt::Get(core::MsgId::InCome, 2);
    auto& pool = Pool<core::MsgInt>();
    EXPECT_EQ(pool.CreatedCount, 1);
    core::ObjectPool::Instance().Release(m);
    EXPECT_EQ(pool.IdleCount(), 1u) << "released into the pool that made it";
    EXPECT_EQ(core::MsgInt::Get(core::MsgId::InCome, 3), m);
}

TEST_F(ObjectPoolTest, ReleasingNothingDoesNothing) {
    // There is nothing to compare; the test passes if the null pointer is accepted without a
    // crash.
    core::ObjectPool::Instance().Release(nullptr);
}

// A poolable type for which no pool is ever made. It counts its resets to show whether Release
// touched it.
struct Stray : core::PoolFlag {
    std::type_index PoolType() const override { return typeid(Stray); }
    void Reset() override { ++resets; }
    int resets = 0;
};

TEST_F(ObjectPoolTest, AnObjectWithoutAPoolIsLoggedAndDropped) {
    std::string warning;
    int hook = engine::Log::AddHook([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) {
            warning = text;
        }
    });
    Stray stray;
    // The object lives on the stack, so Release must neither keep nor delete it.
    core::ObjectPool::Instance().Release(&stray);
    engine::Log::RemoveHook(hook);

    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // warning.
    EXPECT_EQ(warning.rfind("pools not have type list ", 0), 0u) << warning;
    EXPECT_NE(warning.find("Stray"), std::string::npos) << warning;
    EXPECT_EQ(stray.resets, 0);
    EXPECT_FALSE(stray.InPool());
}

// The counter is static so that it can be read without going through an object the pool has
// discarded.
struct Counted : core::PoolFlag {
    std::type_index PoolType() const override { return typeid(Counted); }
    void Reset() override {}
    void Discard() override { ++discards; }
    static inline int discards = 0;
};

TEST_F(ObjectPoolTest, AFullPoolDiscardsTheObject) {
    Counted::discards = 0;
    // Room for two idle objects. Three can still be out at once, because the limit applies on
    // release: a and b are kept and c is discarded.
    core::TypePool pool([] { return std::unique_ptr<core::IPoolable>(std::make_unique<Counted>()); }, 2);
    core::IPoolable* a = pool.Get();
    core::IPoolable* b = pool.Get();
    core::IPoolable* c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);

    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(Counted::discards, 1);
    EXPECT_EQ(pool.Get(), a);
}

TEST(TypePoolCapacity, IsThirtyThousand) {
    // No limit is passed, so this reads the default.
    core::TypePool pool([] { return std::unique_ptr<core::IPoolable>(std::make_unique<Counted>()); });
    EXPECT_EQ(pool.Capacity(), 30000);
}

}  // namespace
