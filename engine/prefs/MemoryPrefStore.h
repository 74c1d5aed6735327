#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/IPrefStore.h"
#include "engine/prefs/PrefValue.h"

namespace engine {

// The preference store for tests: values live in memory. Save counts and records
// what each save wrote so a test can check batching.
class MemoryPrefStore : public IPrefStore {
public:
    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Save() override;

    // How many Set calls reached the store, and how many saves ran.
    int WriteCount() const { return writeCount_; }
    int SaveCount() const { return saveCount_; }
    // Every Set, in call order, as key and value.
    struct Write {
        std::string key;
        PrefValue value;
    };
    const std::vector<Write>& Writes() const { return writes_; }
    // A store that lives for a whole run (the fallback when no file can be used)
    // keeps no record.
    void SetRecordWrites(bool on) { recordWrites_ = on; }
    const std::map<std::string, PrefValue, std::less<>>& Values() const { return values_; }
    // Starts from the values read elsewhere (a store that cannot be written); no write is counted.
    void Adopt(std::map<std::string, PrefValue, std::less<>> values) { values_ = std::move(values); }

private:
    void Put(std::string_view key, PrefValue value);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::vector<Write> writes_;
    int writeCount_ = 0;
    int saveCount_ = 0;
    bool recordWrites_ = true;
};

}  // namespace engine
