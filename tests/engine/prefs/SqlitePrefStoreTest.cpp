/*
 * Tests SqlitePrefStore on real database files: what Save makes lasting, how an unusable file is
 * set aside, and when play goes on in memory. Writes collect in the store until Save puts them
 * into the database. Open gives a store on the old file or on a fresh one, or null when neither
 * can be had; OpenInFolder then gives a MemoryPrefStore. The tests prepare or damage a file, open
 * it, and look at SetAsidePath, the folder and the error lines gathered by the fixture's hook. A
 * store is closed before its file is altered by hand.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/SqliteWriteLock.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefStore;

std::vector<std::string> SetAsideFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // Matches anywhere in the name, so a journal lying next to a set-aside file would be
        // counted too and upset the exact counts in the tests.
        if (name.find(".broken-") != std::string::npos) {
            out.push_back(name);
        }
    }
    return out;
}

// How many of this process's open files are the file at path or its journals.
int OpenHandlesTo(const std::string& path) {
    int n = 0;
    // Each entry here is a link to what one descriptor of this process has open. The folder is
    // particular to Linux.
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        fs::path target = fs::read_symlink(e.path(), ec);
        // A descriptor may have closed since it was listed. The error_code form of read_symlink
        // reports that without throwing, and the entry is passed over.
        if (ec) {
            continue;
        }
        // SQLite puts its write-ahead log, shared memory and rollback journal next to the database
        // under these suffixes. Paths are compared as text, so path has to be spelled the way the
        // system reports it.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            n += target == fs::path(path + suffix) ? 1 : 0;
        }
    }
    return n;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrefsSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view text) {
            // Only errors are kept, so a warning or an info line does not disturb the tests that
            // count errors_.
            if (level == engine::LogLevel::Error) {
                errors_.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        // The hook refers to this fixture, so it has to go before the fixture does.
        engine::Log::RemoveHook(hook_);
        engine::Log::SetStderr(true);
    }
    test::TempDir dir_;
    // Built from dir_, so it has to be declared after it.
    std::string db_ = dir_.File("prefs.db");
    std::vector<std::string> errors_;
    int hook_ = 0;
};

TEST_F(PrefsSqlite, SavedValuesSurviveARestartOfTheStore) {
    {
        auto store = SqlitePrefStore::Open(db_);
        ASSERT_NE(store, nullptr);
        store->SetInt("Voxa3DLevel", 12);
        store->SetFloat("volume", 0.25f);
        store->SetString("lge", "ChineseSimplified");
        store->SetString("名字", "方块 ✓");
        store->SetInt("gone", 1);
        ASSERT_TRUE(store->Save());
        // The key is in the file by now, so the deletion needs a save of its own to outlast the
        // restart.
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Save());
        // Written after the last save: a crash now loses only this.
        store->SetInt("Voxa3DLevel", 13);
    }
    auto store = SqlitePrefStore::Open(db_);
    ASSERT_NE(store, nullptr);
    // The answer is 12 and not 13 because destroying a store does not save it. The defaults passed
    // here differ from the stored values, so a lost key cannot pass unnoticed.
    EXPECT_EQ(store->GetInt("Voxa3DLevel", 0), 12);
    EXPECT_FLOAT_EQ(store->GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(store->GetString("lge", ""), "ChineseSimplified");
    EXPECT_EQ(store->GetString("名字", ""), "方块 ✓");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(store->SetAsidePath().empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsSqlite, KeysAndTextsAreDataNotSql) {
    // Pasted into a statement as text, this key would close the quote and the bracket and then
    // drop the table. The value of "after" shows that the table is still there.
    const std::string nasty = "k'); DROP TABLE prefs; --";
    {
        auto store = SqlitePrefStore::Open(db_);
        store->SetString(nasty, "v'\"; DELETE FROM prefs;");
        store->SetInt("after", 7);
        ASSERT_TRUE(store->Save());
    }
    auto store = SqlitePrefStore::Open(db_);
    EXPECT_EQ(store->GetString(nasty, ""), "v'\"; DELETE FROM prefs;");
    EXPECT_EQ(store->GetInt("after", 0), 7);
}

TEST_F(PrefsSqlite, AKeyReadAsAnotherKindGivesTheDefault) {
    auto store = SqlitePrefStore::Open(db_);
    store->SetString("k", "text");
    // Nothing has been saved yet, so these reads are answered from writes still held by the store.
    // Text read as a number gives the caller's default, not 0.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("k", 2.5f), 2.5f);
    // A key holds one value of one kind: the number replaces the text, and reading it as text now
    // gives the default.
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetInt("k", -1), 3);
    EXPECT_EQ(store->GetInt("absent", 42), 42);
}

TEST_F(PrefsSqlite, AFileOfGarbageIsSetAsideAndAFreshStoreUsed) {
    const std::string garbage(5000, '\x5a');
    std::ofstream(db_, std::ios::binary) << garbage;
    auto store = SqlitePrefStore::Open(db_);
    ASSERT_NE(store, nullptr);
    auto aside = SetAsideFiles(dir_.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("prefs.db.broken-", 0), 0u);
    EXPECT_EQ(store->SetAsidePath(), dir_.File(aside[0]));
    EXPECT_EQ(ReadAll(dir_.File(aside[0])), garbage) << "the damaged file is kept as it was";
    EXPECT_FALSE(errors_.empty());
    store->SetInt("coins", 5);
    EXPECT_TRUE(store->Save());
    // Closed before the file is opened again, so the 5 read below must have come from the disk.
    store.reset();
    EXPECT_EQ(SqlitePrefStore::Open(db_)->GetInt("coins", 0), 5);
}

TEST_F(PrefsSqlite, ATruncatedDatabaseIsSetAside) {
    {
        auto store = SqlitePrefStore::Open(db_);
        // 2000 texts of 100 characters make more than 200,000 bytes, which spreads the table over
        // many pages. Half of such a file still begins with a sound header but has lost pages that
        // it refers to.
        for (int i = 0; i < 2000; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store->Save());
    }
    // Fold the journal into the file, then cut the file in half.
    ASSERT_TRUE(SqlitePrefStore::Open(db_) != nullptr);
    // A write-ahead log left here could give SQLite back the pages that the cut is about to
    // remove. Removing a file that is not there is no error.
    fs::remove(db_ + "-wal");
    fs::remove(db_ + "-shm");
    auto size = fs::file_size(db_);
    // Ensures that at least 4096 bytes remain after halving, so the header of the file is still
    // whole and the damage lies further on.
    ASSERT_GT(size, 8192u);
    fs::resize_file(db_, size / 2);
    auto store = SqlitePrefStore::Open(db_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(SetAsideFiles(dir_.Path()).size(), 1u);
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Save());
}

TEST_F(PrefsSqlite, TwoDamagedStartsInOneSecondKeepBothFiles) {
    for (int i = 0; i < 2; ++i) {
        // Both rounds will usually fall within one second, so a name made from the time alone
        // would be used twice and the second file would overwrite the first.
        std::ofstream(db_, std::ios::binary) << "not a database " << i << std::string(600, 'x');
        ASSERT_NE(SqlitePrefStore::Open(db_), nullptr);
    }
    EXPECT_EQ(SetAsideFiles(dir_.Path()).size(), 2u);
}

// A file the game cannot open for writing is as good as lost to it: it goes aside
// like a damaged one (never deleted) and the progress from now on is saved afresh.
TEST_F(PrefsSqlite, AFileThatCannotBeOpenedIsSetAsideAndAFreshStoreUsed) {
    fs::create_symlink(dir_.File("gone/prefs.db"), db_);  // a link into a folder that is no more
    // SQLite follows the link and would have to create the file in "gone", which does not exist.
    // The open fails although there is an entry named prefs.db.
    auto store = SqlitePrefStore::Open(db_);
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->SetAsidePath().empty());
    // is_symlink looks at the link itself, whereas exists would follow it and answer false.
    EXPECT_TRUE(fs::is_symlink(store->SetAsidePath())) << "the link is kept as it was";
    EXPECT_FALSE(errors_.empty());
    store->SetInt("coins", 5);
    EXPECT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(SqlitePrefStore::Open(db_)->GetInt("coins", 0), 5);
}

// Runs check as an ordinary user: file modes do not bind the superuser, so under it the check runs
// in a child that has become "nobody" (the paths it needs are handed to that user first). The answer
// is what went wrong, empty when nothing did.
static std::string AsOrdinaryUser(const std::vector<std::string>& paths,
                                  const std::function<std::string()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    constexpr uid_t kNobody = 65534;
    for (const std::string& p : paths) {
        if (::chown(p.c_str(), kNobody, kNobody) != 0) {
            return "cannot hand " + p + " over";
        }
    }
    // After the fork the child works on its own copy of the memory. Whatever check changes in
    // captured variables stays there; only its returned text, through this pipe, and its changes
    // on disk reach the parent.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group is changed first, because once the user is nobody the process no longer has
        // the right to change it.
        std::string answer =
            ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? check() : "cannot become nobody";
        // The child writes without buffering and leaves through _exit, so no destructor or exit
        // handler of the test program runs in it, such as the one that clears the temporary
        // folder.
        [[maybe_unused]] ssize_t n = ::write(pipeFds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buf[256];
    // read returns 0 only when no write end is open any more, so the parent has closed its own
    // before this loop. Reading comes before waitpid, since a child blocked on a full pipe would
    // never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) {
        answer.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // WIFEXITED is false when a signal ended the child. Whatever text it sent is then replaced by
    // this one.
    return WIFEXITED(status) ? answer : "the check crashed";
}

TEST_F(PrefsSqlite, AnUnreadableOrReadOnlyFileIsSetAside) {
    // The check may run in a child process, where a failed EXPECT would not reach this test's
    // result, so each problem is returned as text.
    std::string problem = AsOrdinaryUser({dir_.Path().string()}, [&]() -> std::string {
        // The second round begins with the fresh file left by the first. It opens normally, takes
        // a save and is then made read-only, so two files are set aside by the end.
        for (fs::perms mode : {fs::perms::none, fs::perms::owner_read}) {
            // The mode is printed in decimal: owner_read, octal 400, appears as 256.
            const std::string trace = " (mode " + std::to_string(static_cast<int>(mode)) + ")";
            {
                auto old = SqlitePrefStore::Open(db_);
                if (old == nullptr) {
                    return "no store" + trace;
                }
                old->SetInt("Voxa3DLevel", 4);
                if (!old->Save()) {
                    return "no save" + trace;
                }
            }
            // File modes are checked when a file is opened, so the old store had to be closed
            // before this; an open handle would go on working.
            fs::permissions(db_, mode);
            auto store = SqlitePrefStore::Open(db_);
            if (store == nullptr || store->SetAsidePath().empty()) {
                return "the file was not set aside" + trace;
            }
            store->SetInt("coins", 5);
            if (!store->Save()) {
                return "the fresh file does not take the writes" + trace;
            }
        }
        return SetAsideFiles(dir_.Path()).size() == 2u ? "" : "not two files set aside";
    });
    EXPECT_EQ(problem, "");
}

TEST_F(PrefsSqlite, AFolderThatCannotExistFallsBackToMemory) {
    // A plain file stands where both paths need a folder, so neither can be created, not even by
    // the superuser.
    std::ofstream(dir_.File("file")) << "x";
    EXPECT_EQ(SqlitePrefStore::Open(dir_.File("file/prefs.db")), nullptr);
    auto store = SqlitePrefStore::OpenInFolder(dir_.File("file/sub"));
    ASSERT_NE(store, nullptr);
    // OpenInFolder returns the general store type, so a cast is needed to tell which kind came
    // back.
    EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(store.get()), nullptr);
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k", 0), 1);
    EXPECT_FALSE(errors_.empty());
}

// The damaged file goes aside closed: nothing of this process still reads it, so
// it can be copied, sent or removed as it is.
TEST_F(PrefsSqlite, ASetAsideFileIsNotHeldOpen) {
    // A store of many keys with its journal folded into the file.
    auto fill = [](const std::string& db) {
        {
            auto store = SqlitePrefStore::Open(db);
            for (int i = 0; i < 2000; ++i) {
                store->SetString("key" + std::to_string(i), std::string(100, 'a'));
            }
            store->Save();
        }
        // This store is a temporary, closed at the end of the statement. Only after that are the
        // journals removed, so no data still waiting in them is lost.
        SqlitePrefStore::Open(db);
        fs::remove(db + "-wal");
        fs::remove(db + "-shm");
    };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& db) { std::ofstream(db, std::ios::binary) << std::string(5000, 'Z'); }},
        {"cut in half",
         [&fill](const std::string& db) {
             fill(db);
             fs::resize_file(db, fs::file_size(db) / 2);
         }},
        // The header and the schema read well; the check of the pages finds the damage.
        {"pages garbled in the middle",
         [&fill](const std::string& db) {
             fill(db);
             // Opening for reading and writing keeps the content; opening for writing alone would
             // empty the file.
             std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(static_cast<std::streamoff>(fs::file_size(db) / 2));
             // 4 * 4096 = 16384 bytes. The file is over 200,000 bytes long, so junk written from
             // its middle ends well before the end and the size stays the same.
             const std::string junk(4 * 4096, '\xA5');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir here;
        const std::string path = here.File("prefs.db");
        c.damage(path);
        auto store = SqlitePrefStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_FALSE(store->SetAsidePath().empty());
        // Looked at while the store is alive. Linux shows an open file under its new name after a
        // rename, so a handle kept from before the move would be counted here.
        EXPECT_EQ(OpenHandlesTo(store->SetAsidePath()), 0);
        // Only more than none is asked for, since the number depends on which journals are open
        // beside the database.
        EXPECT_GT(OpenHandlesTo(path), 0) << "the fresh file is open";
    }
}

// Another connection holds the write lock: the keys wait for the next save, and a
// save that keeps failing is one line in the log, not one a second.
TEST_F(PrefsSqlite, ABlockedSaveKeepsItsKeysAndIsLoggedOnce) {
    auto store = SqlitePrefStore::Open(db_);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 5);
    store->DeleteKey("gone");
    {
        // Held until the end of the block, so all three saves inside it meet the lock.
        test::SqliteWriteLock lock(db_);
        ASSERT_TRUE(lock.Held());
        EXPECT_FALSE(store->Save());
        EXPECT_FALSE(store->Save());
        store->SetInt("stars", 3);
        EXPECT_FALSE(store->Save());
        // The three are coins, gone and stars. A deletion counts as pending even though this test
        // never stored the key, and the failed saves dropped none of them.
        EXPECT_EQ(store->PendingCount(), 3u);
        EXPECT_EQ(errors_.size(), 1u);
    }
    // The lock is gone, so the same store writes all that it kept without the values being set
    // again.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(errors_.size(), 1u);
    // Opened beside the first store, which is still alive, so it sees only what has really reached
    // the file.
    auto reopened = SqlitePrefStore::Open(db_);
    EXPECT_EQ(reopened->GetInt("coins", 0), 5);
    EXPECT_EQ(reopened->GetInt("stars", 0), 3);
}

}  // namespace

// Runs SQL on a database file of its own, as another program would.
static void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A file is judged before anything is written to it: another program's database and a damaged
// store in the old journal mode go aside byte for byte (no prefs table added, the journal not
// switched), and the log says which it was.
TEST_F(PrefsSqlite, AFileThatIsNotOursGoesAsideExactlyAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"another program's database",
         [](const std::string& db) {
             // A sound database with no prefs table: a check for damage alone would accept it.
             Sql(db,
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('a', 1);");
         },
         "is not a preference store of ours"},
        {"a prefs table of other columns",
         [](const std::string& db) {
             // The table has the right name but the columns k and v, so finding a table called
             // prefs is not enough to accept a file.
             Sql(db, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES(1, 2);");
         },
         "is not a preference store of ours"},
        {"a damaged store in the rollback journal mode",
         [](const std::string& db) {
             {
                 auto store = SqlitePrefStore::Open(db);
                 for (int i = 0; i < 2000; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(100, 'a'));
                 }
                 store->Save();
             }
             // SQLite records write-ahead mode in the database file itself, so switching the mode
             // changes bytes. If Open switched it back before judging the file, the comparison
             // with before would fail.
             Sql(db, "PRAGMA journal_mode=DELETE;");
             std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(static_cast<std::streamoff>(fs::file_size(db) / 2));
             const std::string junk(4 * 4096, '\xA5');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir here;
        const std::string path = here.File("prefs.db");
        c.make(path);
        // Taken after the file is finished and just before Open, so a changed header or an added
        // table would show up as a difference.
        const std::string before = ReadAll(path);
        // Making the third file runs a store of its own. Clearing here ensures that the single
        // error expected below belongs to the Open that follows.
        errors_.clear();
        auto store = SqlitePrefStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_FALSE(store->SetAsidePath().empty());
        EXPECT_EQ(ReadAll(store->SetAsidePath()), before) << "the file went aside as it was";
        EXPECT_FALSE(fs::exists(store->SetAsidePath() + "-wal"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.logged), std::string::npos) << errors_[0];
        // The damaged store in the third row did hold key1, so this shows that the fresh store
        // starts empty.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("coins", 5);
        EXPECT_TRUE(store->Save());
    }
}

// A data folder that may not be written: the saved progress is read and play goes on in memory,
// with one line in the log that says so.
TEST_F(PrefsSqlite, AReadOnlyFolderReadsTheProgressAndPlaysOnInMemory) {
    const std::string folder = dir_.File("data");
    {
        auto store = SqlitePrefStore::OpenInFolder(folder);
        store->SetInt("Voxa3DLevel", 4);
        store->SetString("name", "ok");
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadAll(folder + "/prefs.db");
    // Folder and file are listed one by one because handing over a folder does not change the
    // owner of what is in it.
    std::string problem =
        AsOrdinaryUser({dir_.Path().string(), folder, folder + "/prefs.db"}, [&]() -> std::string {
            // Read and execute without write: the database can be found and read, but no journal
            // or renamed file can be created beside it.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            errors_.clear();
            auto store = SqlitePrefStore::OpenInFolder(folder);
            // Restored straight away, so each early return below leaves a folder that can be
            // cleaned up. The reads that follow come from the copy in memory.
            fs::permissions(folder, fs::perms::owner_all);
            if (dynamic_cast<engine::MemoryPrefStore*>(store.get()) == nullptr) {
                return "no memory store";
            }
            if (store->GetInt("Voxa3DLevel", 0) != 4 || store->GetString("name", "") != "ok") {
                std::string all;
                for (const auto& e : errors_) {
                    all += e + " | ";
                }
                return "the saved progress was not read: " + all;
            }
            if (errors_.size() != 1 ||
                errors_[0].find("playing on with the saved progress in memory") == std::string::npos) {
                std::string all;
                for (const auto& e : errors_) {
                    all += e + " | ";
                }
                return "the log says: " + all;
            }
            store->SetInt("Voxa3DLevel", 5);
            // Save has to report success on the memory store as well. The 5 must stay in memory,
            // which the comparison of the file with before confirms at the end.
            if (!store->Save() || store->GetInt("Voxa3DLevel", 0) != 5) {
                return "play does not go on in memory";
            }
            return "";
        });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ReadAll(folder + "/prefs.db"), before);
    // The file was sound and only the folder refused writes, so nothing may be set aside: the
    // progress stays in place for a start with a writable folder.
    EXPECT_TRUE(SetAsideFiles(folder).empty());
}
