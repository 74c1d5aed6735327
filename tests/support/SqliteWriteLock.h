#pragma once

#include <sqlite3.h>

#include <string>

namespace test {

// A second connection to a database file that holds its write lock until released
// (another copy of the game in the middle of a save): every save of the store fails
// with "database is locked" meanwhile.
class SqliteWriteLock {
public:
    explicit SqliteWriteLock(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~SqliteWriteLock() { Release(); }
    SqliteWriteLock(const SqliteWriteLock&) = delete;
    SqliteWriteLock& operator=(const SqliteWriteLock&) = delete;

    bool Held() const { return held_; }
    void Release() {
        if (held_) {
            sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
            held_ = false;
        }
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace test
