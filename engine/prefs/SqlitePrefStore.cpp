#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Reads every row of the prefs table into values; false with the failing code.
bool ReadValues(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& values, int& code) {
    Statement read(db, "SELECT key, kind, value FROM prefs;");
    if (!read.Ok()) {
        code = read.Code();
        return false;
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
            values.emplace(std::move(key), static_cast<int32_t>(v));
        } else if (kind == KindFloat) {
            values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
        } else if (kind == KindText) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values.emplace(std::move(key), std::string(text != nullptr ? text : "",
                                                       static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        } else {
            Log::Warning("prefs: key " + key + " has unknown kind " + std::to_string(kind) +
                         "; the key is skipped");
        }
    }
    return code == SQLITE_DONE;
}

// "file:" URI of a path, every byte but the plainest escaped, so no name can pass a parameter.
std::string FileUri(const std::string& path, const char* params) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + params;
}

// What a file found at the store's place is, judged without writing a byte of it.
enum class Verdict { Absent, Ours, Foreign, Damaged, Unreadable, Busy };

struct Judgement {
    Verdict verdict = Verdict::Absent;
    std::string why;
    std::map<std::string, PrefValue, std::less<>> values;
};

// Whether the schema is exactly ours: nothing at all (a new, empty database) or the prefs table with
// its key index and nothing else.
bool SchemaIsOurs(sqlite3* db, std::string& why, int& code) {
    Statement schema(db, "SELECT type, name, sql FROM sqlite_master;");
    if (!schema.Ok()) {
        code = schema.Code();
        return false;
    }
    while ((code = sqlite3_step(schema.Get())) == SQLITE_ROW) {
        auto column = [&](int i) {
            const unsigned char* t = sqlite3_column_text(schema.Get(), i);
            return std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
        };
        const std::string type = column(0);
        const std::string name = column(1);
        const bool ours =
            (type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1");
        if (!ours) {
            why = "it holds " + type + " " + name + ", which is none of ours";
            code = SQLITE_OK;
            return false;
        }
    }
    if (code != SQLITE_DONE) {
        return false;
    }
    Statement columns(db, "SELECT name FROM pragma_table_info('prefs');");
    if (!columns.Ok()) {
        code = columns.Code();
        return false;
    }
    std::string names;
    while ((code = sqlite3_step(columns.Get())) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(columns.Get(), 0);
        names += std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "") + ",";
    }
    if (code != SQLITE_DONE) {
        return false;
    }
    code = SQLITE_OK;
    if (!names.empty() && names != "key,kind,value,") {
        why = "its prefs table has the columns " + names.substr(0, names.size() - 1);
        return false;
    }
    return true;
}

// Opens the file read-only (immutable where the folder refuses the read-only journal files) and
// judges it: ours with its values, another program's database, damaged, unreadable or busy.
Judgement JudgeOpen(const std::string& path);

Judgement Judge(const std::string& path) {
    // A read-only look at a store in the WAL journal mode makes its -wal and -shm files when they are
    // missing (never writing the -wal); they go again once the look is over, so nothing is left behind.
    std::error_code ec;
    const bool hadWal = fs::exists(path + "-wal", ec);
    const bool hadShm = fs::exists(path + "-shm", ec);
    Judgement j = JudgeOpen(path);
    if (!hadWal && fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) == 0 && !ec) {
        fs::remove(path + "-wal", ec);
    }
    if (!hadShm && !fs::exists(path + "-wal", ec)) {
        fs::remove(path + "-shm", ec);
    }
    return j;
}

Judgement JudgeOpen(const std::string& path) {
    Judgement j;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st) || !fs::is_regular_file(st) || fs::file_size(path, ec) == 0 || ec) {
        // Nothing, an empty file, or a link or folder: the writing open judges those as before.
        return j;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        j.verdict = Verdict::Unreadable;
        j.why = std::strerror(errno);
        return j;
    }
    int code = SQLITE_OK;
    for (const char* params : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        code = sqlite3_open_v2(FileUri(path, params).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
        Connection connection(db);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            std::string why;
            if (SchemaIsOurs(db, why, code)) {
                Statement check(db, "PRAGMA quick_check;");
                code = check.Ok() ? sqlite3_step(check.Get()) : check.Code();
                if (code == SQLITE_ROW) {
                    const unsigned char* verdict = sqlite3_column_text(check.Get(), 0);
                    std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
                    if (text != "ok") {
                        j.verdict = Verdict::Damaged;
                        j.why = "integrity check: " + text;
                        return j;
                    }
                    code = SQLITE_OK;
                }
                if (code == SQLITE_OK && ReadValues(db, j.values, code)) {
                    j.verdict = Verdict::Ours;
                    return j;
                }
            } else if (code == SQLITE_OK) {
                j.verdict = Verdict::Foreign;
                j.why = why;
                return j;
            }
            j.why = Describe(db, code);
        } else {
            j.why = Describe(db, code);
        }
        // A damaged file stays damaged; a store whose journal files the folder will not let us make
        // (read-only, can't open) is worth the immutable try.
        if (IsDamage(code)) {
            break;
        }
    }
    j.verdict = IsDamage(code) ? Verdict::Damaged : Verdict::Busy;
    return j;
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
    if (!ReadValues(db, r.values, code)) {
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
    return Open(path, nullptr);
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path,
                                                       std::optional<Values>* readOnly) {
    // Judged read-only first: a file that is not ours goes aside exactly as it was found.
    Judgement judged = Judge(path);
    std::string setAside;
    if (judged.verdict == Verdict::Foreign || judged.verdict == Verdict::Damaged ||
        judged.verdict == Verdict::Unreadable) {
        setAside = SetAside(path);
        if (setAside.empty()) {
            return nullptr;
        }
        const char* what = judged.verdict == Verdict::Foreign   ? " is not a preference store of ours ("
                           : judged.verdict == Verdict::Damaged ? " is damaged ("
                                                                : " cannot be read (";
        Log::Error("prefs: " + path + what + judged.why + "); moved as it was to " + setAside +
                   " and a fresh store started");
    } else if (judged.verdict == Verdict::Busy) {
        Log::Error("prefs: cannot use " + path + ": " + judged.why);
        return nullptr;
    }
    OpenResult r = TryOpen(path);
    if (r.failure != OpenFailure::None && judged.verdict == Verdict::Ours) {
        std::string folder = fs::path(path).parent_path().string();
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
            // A read-only data folder: the progress is read, and kept in memory from here on.
            Log::Error("prefs: " + path + " is read but cannot be written (" + r.why +
                       "); playing on with the saved progress in memory, nothing will be saved");
            if (readOnly != nullptr) {
                *readOnly = std::move(judged.values);
            }
            return nullptr;
        }
    }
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
    std::optional<Values> readOnly;
    if (auto store = Open((fs::path(folder) / "prefs.db").string(), &readOnly)) {
        return store;
    }
    auto memory = std::make_unique<MemoryPrefStore>();
    memory->SetRecordWrites(false);
    if (readOnly) {
        memory->Adopt(std::move(*readOnly));
    } else {
        Log::Error("prefs: playing on with preferences kept in memory only; nothing will be saved");
    }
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
