#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum Kind : int { KindInt = 0, KindFloat = 1, KindText = 2 };

// Damaged: the content is wrong. Unopenable: the file is there but cannot be read
// or written (another user's, read-only, a link to nowhere). Both go aside for a
// fresh file; Unusable (busy, no folder) leaves everything where it is.
enum class OpenFailure { None, Damaged, Unopenable, Unusable };

struct OpenResult {
    sqlite3* db = nullptr;
    OpenFailure failure = OpenFailure::None;
    std::string why;
    std::map<std::string, PrefValue, std::less<>> values;
};

// Errors that say the file's content is wrong, as opposed to the file being busy
// or the disk refusing: only these send the file aside.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_MISMATCH || primary == SQLITE_SCHEMA;
}

// Something (a file, a folder, a link even to nowhere) stands at path.
bool Present(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Why a step failed: a busy file stays where it is (another copy of the game may
// hold it); one that refuses access while present is moved aside like a damaged one.
OpenFailure Classify(int code, const std::string& path) {
    if (IsDamage(code)) {
        return OpenFailure::Damaged;
    }
    int primary = code & 0xff;
    bool access = primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
                  primary == SQLITE_AUTH;
    return access && Present(path) ? OpenFailure::Unopenable : OpenFailure::Unusable;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return code_ == SQLITE_OK; }
    int Code() const { return code_; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql, int& code) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

// Closes a connection; one that will not close (a statement still open) keeps its
// file open, so the answer is checked.
void Close(sqlite3* db) {
    int code = sqlite3_close(db);
    if (code != SQLITE_OK) {
        Log::Error("prefs: the database connection did not close: " + std::string(sqlite3_errstr(code)));
    }
}

struct Closer {
    void operator()(sqlite3* db) const { Close(db); }
};
// Declared before any statement on it, so the statements are finalised first.
using Connection = std::unique_ptr<sqlite3, Closer>;

OpenResult Fail(OpenFailure failure, std::string why) {
    OpenResult r;
    r.failure = failure;
    r.why = std::move(why);
    return r;
}

std::string Describe(sqlite3* db, int code) {
    const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return std::string(sqlite3_errstr(code)) + " (" + (msg != nullptr ? msg : "") + ")";
}

OpenResult TryOpen(const std::string& path) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Closes the connection on every failure below, after the statements that use it.
    Connection connection(db);
    if (code != SQLITE_OK) {
        std::error_code ec;
        // A folder or other non-file in the database's place is as good as damaged.
        bool inTheWay = fs::exists(path, ec) && !fs::is_regular_file(path, ec);
        return Fail(inTheWay ? OpenFailure::Damaged : Classify(code, path), Describe(db, code));
    }
    // The system opens a file it may not write read-only: every save would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(OpenFailure::Unopenable, "the file cannot be written");
    }
    sqlite3_busy_timeout(db, 1000);
    // The first statement reads the header: a file of garbage fails here.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", code) || !Exec(db, "PRAGMA synchronous=FULL;", code) ||
        !Exec(
            db,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);",
            code)) {
        return Fail(Classify(code, path), Describe(db, code));
    }
    {
        Statement check(db, "PRAGMA quick_check;");
        if (!check.Ok()) {
            return Fail(IsDamage(check.Code()) ? OpenFailure::Damaged : OpenFailure::Unusable,
                        Describe(db, check.Code()));
        }
        code = sqlite3_step(check.Get());
        if (code != SQLITE_ROW) {
            return Fail(IsDamage(code) ? OpenFailure::Damaged : OpenFailure::Unusable, Describe(db, code));
        }
        const unsigned char* verdict = sqlite3_column_text(check.Get(), 0);
        std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
        if (text != "ok") {
            return Fail(OpenFailure::Damaged, "integrity check: " + text);
        }
    }
    OpenResult r;
    Statement read(db, "SELECT key, kind, value FROM prefs;");
    if (!read.Ok()) {
        return Fail(IsDamage(read.Code()) ? OpenFailure::Damaged : OpenFailure::Unusable,
                    Describe(db, read.Code()));
    }
    while ((code = sqlite3_step(read.Get())) == SQLITE_ROW) {
        sqlite3_stmt* s = read.Get();
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int kind = sqlite3_column_int(s, 1);
        if (kind == KindInt) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                Log::Warning("prefs: integer of key " + key + " does not fit 32 bits; the key is skipped");
                continue;
            }
            r.values.emplace(std::move(key), static_cast<int32_t>(v));
        } else if (kind == KindFloat) {
            r.values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
        } else if (kind == KindText) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            r.values.emplace(std::move(key), std::string(text != nullptr ? text : "",
                                                         static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        } else {
            Log::Warning("prefs: key " + key + " has unknown kind " + std::to_string(kind) +
                         "; the key is skipped");
        }
    }
    if (code != SQLITE_DONE) {
        return Fail(IsDamage(code) ? OpenFailure::Damaged : OpenFailure::Unusable, Describe(db, code));
    }
    r.db = connection.release();
    return r;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves the damaged file and its journal files aside; the name it got, or empty.
std::string SetAside(const std::string& path) {
    std::error_code ec;
    std::string base = path + ".broken-" + Timestamp();
    std::string target = base;
    for (int n = 1; Present(target) || Present(target + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("prefs: cannot move " + path + " aside: " + ec.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignore;
        if (fs::exists(path + suffix, ignore)) {
            fs::rename(path + suffix, target + suffix, ignore);
        }
    }
    return target;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(OpenedTag, sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqlitePrefStore::~SqlitePrefStore() {
    if (!pending_.empty()) {
        Log::Warning("prefs: " + std::to_string(pending_.size()) +
                     " unsaved keys dropped when the store closed");
    }
    Close(db_);
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path) {
    OpenResult r = TryOpen(path);
    std::string setAside;
    if (r.failure == OpenFailure::Damaged || r.failure == OpenFailure::Unopenable) {
        setAside = SetAside(path);
        if (setAside.empty()) {
            return nullptr;
        }
        Log::Error("prefs: " + path +
                   (r.failure == OpenFailure::Damaged ? " is damaged (" : " cannot be opened (") + r.why +
                   "); moved to " + setAside + " and a fresh store started");
        r = TryOpen(path);
    }
    if (r.failure != OpenFailure::None) {
        Log::Error("prefs: cannot use " + path + ": " + r.why);
        return nullptr;
    }
    auto store = std::make_unique<SqlitePrefStore>(OpenedTag{}, r.db, path);
    store->values_ = std::move(r.values);
    store->setAside_ = std::move(setAside);
    return store;
}

std::unique_ptr<IPrefStore> SqlitePrefStore::OpenInFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("prefs: cannot create the data folder " + folder + ": " + ec.message());
    }
    if (auto store = Open((fs::path(folder) / "prefs.db").string())) {
        return store;
    }
    Log::Error("prefs: playing on with preferences kept in memory only; nothing will be saved");
    auto memory = std::make_unique<MemoryPrefStore>();
    memory->SetRecordWrites(false);
    return memory;
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t SqlitePrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    const int32_t* v = it != values_.end() ? std::get_if<int32_t>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return v != nullptr ? *v : std::string(defaultValue);
}

void SqlitePrefStore::Put(std::string_view key, std::optional<PrefValue> value) {
    if (value) {
        if (auto it = values_.find(key); it != values_.end()) {
            it->second = *value;
        } else {
            values_.emplace(std::string(key), *value);
        }
    } else if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
}

void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, PrefValue(value));
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    Put(key, PrefValue(value));
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, PrefValue(std::string(value)));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    Put(key, std::nullopt);
}

bool SqlitePrefStore::Save() {
    if (pending_.empty()) {
        return true;
    }
    int code = SQLITE_OK;
    if (!Exec(db_, "BEGIN IMMEDIATE;", code)) {
        SaveFailed("prefs: save could not start, " + std::to_string(pending_.size()) +
                   " keys kept for the next save: " + Describe(db_, code));
        return false;
    }
    bool ok = true;
    {
        Statement upsert(db_,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1;");
        ok = upsert.Ok() && remove.Ok();
        code = !upsert.Ok() ? upsert.Code() : remove.Code();
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const std::string& key = it->first;
            sqlite3_stmt* s = it->second ? upsert.Get() : remove.Get();
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it->second) {
                const PrefValue& v = *it->second;
                if (const int32_t* i = std::get_if<int32_t>(&v)) {
                    sqlite3_bind_int(s, 2, KindInt);
                    sqlite3_bind_int(s, 3, *i);
                } else if (const float* f = std::get_if<float>(&v)) {
                    sqlite3_bind_int(s, 2, KindFloat);
                    sqlite3_bind_double(s, 3, *f);
                } else {
                    const std::string& t = std::get<std::string>(v);
                    sqlite3_bind_int(s, 2, KindText);
                    sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
                }
            }
            code = sqlite3_step(s);
            ok = code == SQLITE_DONE;
        }
    }
    if (ok && Exec(db_, "COMMIT;", code)) {
        if (failing_) {
            failing_ = false;
            Log::Info("prefs: saving works again; " + std::to_string(pending_.size()) + " keys written");
        }
        pending_.clear();
        return true;
    }
    SaveFailed("prefs: save failed, " + std::to_string(pending_.size()) +
               " keys kept for the next save: " + Describe(db_, code));
    int ignore = SQLITE_OK;
    Exec(db_, "ROLLBACK;", ignore);
    return false;
}

void SqlitePrefStore::SaveFailed(const std::string& why) {
    if (!failing_) {
        failing_ = true;
        Log::Error(why);
    }
}

}  // namespace engine
