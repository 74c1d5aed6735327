#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/IPrefStore.h"
#include "engine/prefs/PrefValue.h"

struct sqlite3;

namespace engine {

// The real preference store: one SQLite database file (WAL journal, full sync).
// Every value is read into memory when the store opens; Set* changes memory and
// remembers the key; Save writes the remembered keys in one transaction, so a
// crash between saves loses nothing that a save reported as written. A failed
// save keeps its keys for the next one; saves that keep failing are logged once,
// and once more when saving works again.
class SqlitePrefStore : public IPrefStore {
public:
    using Values = std::map<std::string, PrefValue, std::less<>>;

    // Opens or creates the database at path. The file is first judged read-only, so
    // nothing is written to a file that is not ours. A file that is not a preference
    // database (another program's database too), a damaged one, or one that cannot be
    // opened for writing (another user's, read-only, a link to nowhere) is moved aside
    // byte for byte to "<path>.broken-<timestamp>" (its journal files beside it, never
    // deleted), logged, and a fresh database is made. nullptr, logged, when no database
    // can be used at path (no folder, a folder that may not be written, another program
    // holding it).
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path);
    // The store of a data folder: "<folder>/prefs.db", or a memory store (logged once)
    // when that cannot be used, so play goes on. A good store in a folder that cannot
    // be written (a read-only data folder) is read: the memory store starts with its values.
    static std::unique_ptr<IPrefStore> OpenInFolder(const std::string& folder);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Save() override;

    const std::string& Path() const { return path_; }
    // Where a damaged file was moved when this store opened; empty when none was.
    const std::string& SetAsidePath() const { return setAside_; }
    size_t PendingCount() const { return pending_.size(); }

    // Only Open makes stores: the tag cannot be named outside the class.
    struct OpenedTag {
        explicit OpenedTag() = default;
    };
    SqlitePrefStore(OpenedTag, sqlite3* db, std::string path);

private:
    // Open, and for a good store of ours in a folder that cannot be written, nullptr with its
    // values in *readOnly.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::optional<Values>* readOnly);
    void Put(std::string_view key, std::optional<PrefValue> value);
    // Logs why a save failed, unless the save before failed too.
    void SaveFailed(const std::string& why);

    sqlite3* db_;
    std::string path_;
    std::string setAside_;
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys written since the last good save; nullopt marks a deleted key.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    // The last save failed.
    bool failing_ = false;
};

}  // namespace engine
