/*
 * Checks the preference cache against an in-memory store, inside a running game harness and
 * against real SQLite files. Values set through PlayerPrefsMgr stay in its caches until the
 * countdown fed by Flush runs out or FlushNow is called, and then go to the store given to
 * SetStore. The manager is static state shared by the tests, so the fixtures reset it before and
 * after using a store of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/data/LogCapture.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/time/TimeMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/Harness.h"
#include "support/SqliteWriteLock.h"
#include "support/TempDir.h"

namespace {

using core::PlayerPrefsMgr;
using engine::MemoryPrefStore;

class PlayerPrefsCache : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        PlayerPrefsMgr::SetStore(&store_);
    }
    // Runs before the fixture's members are destroyed, so the reset happens while store_ still
    // exists.
    void TearDown() override { engine::ResetRegistry::ResetAllForTests(); }
    // Runs the countdown past its second.
    void FlushNext() { PlayerPrefsMgr::Flush(1.01f); }

    MemoryPrefStore store_;
};

TEST_F(PlayerPrefsCache, TheFirstReadIsCachedWithItsDefault) {
    EXPECT_EQ(PlayerPrefsMgr::GetInt("k", 5), 5);
    // The first call cached 5 for the missing key, so the different default 7 is ignored.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("k", 7), 5);
    // A value put into the store behind the cache's back is not seen for a cached key.
    store_.SetInt("k", 9);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("k", 7), 5);
    store_.SetString("s", "stored");
    // This key has not been read before, so the read still goes to the store, unlike the one for
    // "k" above.
    EXPECT_EQ(PlayerPrefsMgr::GetString("s"), "stored");
    EXPECT_EQ(PlayerPrefsMgr::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefsMgr::DirtyIntCount(), 0u) << "reads do not write";
}

TEST_F(PlayerPrefsCache, WritesAreReadBackAtOnceAndReachTheStoreInOneBatch) {
    PlayerPrefsMgr::SetInt("coins", 1);
    PlayerPrefsMgr::SetInt("coins", 2);
    PlayerPrefsMgr::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("coins", 0), 3);
    EXPECT_EQ(store_.WriteCount(), 0);
    PlayerPrefsMgr::Flush(0.5f);
    EXPECT_EQ(store_.WriteCount(), 0) << "half a second: not yet";
    // 0.5 + 0.6 = 1.1 seconds in total, which passes the one-second countdown; neither call would
    // do so alone.
    PlayerPrefsMgr::Flush(0.6f);
    ASSERT_EQ(store_.Writes().size(), 1u);
    EXPECT_EQ(store_.Writes()[0].key, "coins");
    EXPECT_EQ(std::get<int32_t>(store_.Writes()[0].value), 3);
    EXPECT_EQ(store_.SaveCount(), 1);
    // The countdown starts again from a full second; the 0.1 of overshoot is not carried over.
    EXPECT_FLOAT_EQ(PlayerPrefsMgr::Countdown(), 1.0f);
    FlushNext();
    EXPECT_EQ(store_.WriteCount(), 1) << "nothing dirty, nothing written";
}

TEST_F(PlayerPrefsCache, DirtyEntriesAreWrittenIntegersFirstInFirstWriteOrder) {
    PlayerPrefsMgr::SetString("name", "a");
    PlayerPrefsMgr::SetInt("b", 1);
    PlayerPrefsMgr::SetInt("a", 1);
    // Setting "b" again changes its value but not its place, so it stays ahead of "a" in the write
    // order.
    PlayerPrefsMgr::SetInt("b", 2);
    PlayerPrefsMgr::SetString("lge", "English");
    // Many more keys: the caches grow (and rehash) while the lists wait.
    for (int i = 0; i < 200; ++i) {
        PlayerPrefsMgr::GetInt("filler" + std::to_string(i), 0);
    }
    PlayerPrefsMgr::SetString("name", "b");
    FlushNext();
    std::vector<std::string> keys;
    for (const auto& w : store_.Writes()) {
        keys.push_back(w.key);
    }
    // The integers "b" and "a" come before the texts although "name" was set first of all. The
    // second value of "name" does not move it behind "lge", and the filler keys are missing
    // because they were only read.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "name", "lge"}));
    EXPECT_EQ(store_.GetString("name", ""), "b");
    EXPECT_EQ(store_.GetInt("b", 0), 2);
}

TEST_F(PlayerPrefsCache, IntegerAndTextCachesAreSeparate) {
    PlayerPrefsMgr::SetString("k", "text");
    PlayerPrefsMgr::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefsMgr::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefsMgr::GetInt("k", 0), 1);
}

TEST_F(PlayerPrefsCache, WithoutAStoreChangesWaitInMemory) {
    PlayerPrefsMgr::SetStore(nullptr);
    engine::Log::SetStderr(false);
    PlayerPrefsMgr::SetInt("k", 4);
    FlushNext();
    engine::Log::SetStderr(true);
    // The countdown ran out with no store attached, so the key has to stay dirty; clearing it
    // there would lose the value.
    EXPECT_EQ(PlayerPrefsMgr::DirtyIntCount(), 1u);
    PlayerPrefsMgr::SetStore(&store_);
    PlayerPrefsMgr::FlushNow();
    EXPECT_EQ(store_.GetInt("k", 0), 4);
}

// Through the real start-up: the component on the root object runs the countdown
// on the engine's game time. Other modules write their own keys while the game
// starts, so only this test's keys are counted.
TEST(PlayerPrefsFlush, TimeScaleZeroHoldsTheFlushAndTheReturnFlushesEverything) {
    test::Harness h;
    auto writesOf = [&h](std::string_view key) {
        const auto& writes = h.Store().Writes();
        return std::count_if(writes.begin(), writes.end(), [key](const auto& w) { return w.key == key; });
    };
    h.Step(2);
    PlayerPrefsMgr::SetInt("PrefsTest.Stars", 10);
    core::TimeMgr::Instance->TimeSp = 0.0f;
    // Three seconds is three times the countdown, so one that ran on real time would have flushed
    // by now.
    h.RunFor(3.0);
    EXPECT_EQ(writesOf("PrefsTest.Stars"), 0) << "no flush while the game time stands";
    PlayerPrefsMgr::SetInt("PrefsTest.Stars", 11);
    PlayerPrefsMgr::SetString("PrefsTest.Language", "English");
    core::TimeMgr::Instance->TimeSp = 1.0f;
    // 1.2 seconds covers a whole countdown, however much of it had already run before the pause.
    h.RunFor(1.2);
    EXPECT_EQ(h.Store().GetInt("PrefsTest.Stars", 0), 11);
    EXPECT_EQ(h.Store().GetString("PrefsTest.Language", ""), "English");
    EXPECT_EQ(writesOf("PrefsTest.Stars"), 1) << "one write, with the last value";
    EXPECT_EQ(writesOf("PrefsTest.Language"), 1);
}

TEST(PlayerPrefsFlush, ARealDatabaseSurvivesARestartOfTheStore) {
    test::TempDir dir;
    {
        auto store = engine::SqlitePrefStore::OpenInFolder(dir.Path().string());
        PlayerPrefsMgr::ResetForTests();
        PlayerPrefsMgr::SetStore(store.get());
        PlayerPrefsMgr::SetInt("Voxa3DLevel", 7);
        PlayerPrefsMgr::SetString("lge", "Japanese");
        PlayerPrefsMgr::Flush(1.5f);
        // The manager was given a raw pointer, and the store is destroyed at the closing brace, so
        // it is detached first.
        PlayerPrefsMgr::SetStore(nullptr);
    }
    auto store = engine::SqlitePrefStore::OpenInFolder(dir.Path().string());
    // Without this reset the values could come from the caches filled above, and the test would
    // pass without reading the file.
    PlayerPrefsMgr::ResetForTests();
    PlayerPrefsMgr::SetStore(store.get());
    // The default 1 differs from the saved 7, so a lost value would show.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Voxa3DLevel", 1), 7);
    EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "Japanese");
    PlayerPrefsMgr::ResetForTests();
}

TEST(PlayerPrefsFlush, ADamagedDatabaseIsSetAsideAndPlayGoesOn) {
    test::TempDir dir;
    // 4096 bytes of 0x13 do not begin with SQLite's file header, so this cannot be opened as a
    // database. The temporary stream closes at the end of the statement, which puts the bytes on
    // disk before the store is opened.
    std::ofstream(dir.File("prefs.db"), std::ios::binary) << std::string(4096, '\x13');
    engine::Log::SetStderr(false);
    auto store = engine::SqlitePrefStore::OpenInFolder(dir.Path().string());
    engine::Log::SetStderr(true);
    ASSERT_NE(store, nullptr);
    PlayerPrefsMgr::ResetForTests();
    PlayerPrefsMgr::SetStore(store.get());
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Voxa3DLevel", 1), 1);
    PlayerPrefsMgr::SetInt("Voxa3DLevel", 2);
    PlayerPrefsMgr::FlushNow();
    PlayerPrefsMgr::ResetForTests();
    // Closes the database before the folder is listed and the file is opened again.
    store.reset();
    bool setAside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        // rfind with position 0 tests for a prefix; whatever follows "prefs.db.broken-" in the
        // name is left open.
        setAside = setAside || e.path().filename().string().rfind("prefs.db.broken-", 0) == 0;
    }
    EXPECT_TRUE(setAside);
    EXPECT_EQ(engine::SqlitePrefStore::OpenInFolder(dir.Path().string())->GetInt("Voxa3DLevel", 0), 2);
}

// Another connection holds the database's write lock (another copy of the game in
// the middle of a save), so saves fail: what the cache handed over waits in the
// store and reaches the file once the lock is gone, by the next flush or by the one
// at exit, though nothing new was written meanwhile.
class PlayerPrefsLockedFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        store_ = engine::SqlitePrefStore::Open(db_);
        ASSERT_NE(store_, nullptr);
        // Only the manager is reset here: log_ was built together with the fixture, and
        // ResetRegistry::ResetAllForTests would drop its hook.
        PlayerPrefsMgr::ResetForTests();
        PlayerPrefsMgr::SetStore(store_.get());
    }
    void TearDown() override {
        PlayerPrefsMgr::ResetForTests();
        engine::Log::SetStderr(true);
    }
    void FlushNext() { PlayerPrefsMgr::Flush(1.01f); }
    // What a fresh start of the game would read from the file.
    static std::unique_ptr<engine::SqlitePrefStore> Reopened(const std::string& path) {
        // A second connection to the same file sees only what has been committed, not what store_
        // still holds as pending.
        return engine::SqlitePrefStore::Open(path);
    }
    // The recovery message is not logged at error level, so it is looked for among the other
    // lines.
    int RecoveryLines() const {
        int n = 0;
        for (const std::string& line : log_.others) {
            n += line.rfind("prefs: saving works again", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // The order matters: db_ is built from dir_, so dir_ must come first. Destruction runs
    // backwards, so the log hook goes first, then the store, and the folder object last.
    test::TempDir dir_;
    std::string db_ = dir_.File("prefs.db");
    std::unique_ptr<engine::SqlitePrefStore> store_;
    test::LogCapture log_;
};

TEST_F(PlayerPrefsLockedFile, TheNextFlushWritesWhatABlockedSaveKeptAndTheLogSaysItOnce) {
    // Taken after SetUp has opened the store, so opening succeeds and it is the saving that fails.
    test::SqliteWriteLock lock(db_);
    ASSERT_TRUE(lock.Held());
    PlayerPrefsMgr::SetInt("Voxa3DLevel", 8);
    PlayerPrefsMgr::SetString("lge", "Japanese");
    FlushNext();
    EXPECT_EQ(store_->PendingCount(), 2u) << "the blocked save keeps its keys";
    // The cache has already handed both keys over, so these two flushes bring nothing new.
    FlushNext();
    FlushNext();
    EXPECT_EQ(log_.errors.size(), 1u) << "a save that keeps failing is logged once";
    lock.Release();
    // Again nothing new is set; the pending count falls from 2 to 0 just because the lock is gone.
    FlushNext();
    EXPECT_EQ(store_->PendingCount(), 0u);
    // Two more saves that succeed must not repeat the recovery line. The value goes to 10 and back
    // to 8, so the file has to end with the last one set.
    PlayerPrefsMgr::SetInt("Voxa3DLevel", 10);
    FlushNext();
    PlayerPrefsMgr::SetInt("Voxa3DLevel", 8);
    FlushNext();
    EXPECT_EQ(log_.errors.size(), 1u);
    EXPECT_EQ(RecoveryLines(), 1) << "the recovery is logged once";
    auto next = Reopened(db_);
    EXPECT_EQ(next->GetInt("Voxa3DLevel", 0), 8);
    EXPECT_EQ(next->GetString("lge", ""), "Japanese");
}

TEST_F(PlayerPrefsLockedFile, TheFlushAtExitWritesWhatABlockedSaveKept) {
    test::SqliteWriteLock lock(db_);
    ASSERT_TRUE(lock.Held());
    PlayerPrefsMgr::SetInt("Voxa3DLevel", 9);
    FlushNext();
    // The rest proves something only if the blocked save really left its key pending.
    ASSERT_EQ(store_->PendingCount(), 1u);
    lock.Release();
    // FlushNow does not wait for the countdown, and it gets the store to write its pending key
    // although the cache has nothing dirty.
    PlayerPrefsMgr::FlushNow();
    EXPECT_EQ(store_->PendingCount(), 0u);
    EXPECT_EQ(Reopened(db_)->GetInt("Voxa3DLevel", 0), 9);
}

}  // namespace
