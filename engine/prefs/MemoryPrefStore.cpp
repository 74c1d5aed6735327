/*
 * Keeps preferences in an ordered map of variants, with every setter funnelled through one Put
 * that counts, optionally records, and then stores. Reads look a key up and accept only the exact
 * kind stored. Values are visible to reads at once, so Save has nothing to write and just counts
 * the call.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

bool MemoryPrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t MemoryPrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // No conversion between kinds: after SetFloat("a", 3), GetInt("a", 7) returns 7.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(defaultValue);
    }
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

// Setting a key to the value it already has still counts as a write. A new value may change the
// key's kind, since the whole variant is replaced.
void MemoryPrefStore::Put(std::string_view key, PrefValue value) {
    ++writeCount_;
    if (recordWrites_) {
        // The record takes a copy, and must do so before value is moved into the map below.
        writes_.push_back(Write{std::string(key), value});
    }
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void MemoryPrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Bypasses Put, so deletions appear neither in the write count nor in the record; a missing key is
// ignored.
void MemoryPrefStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

bool MemoryPrefStore::Save() {
    ++saveCount_;
    return true;
}

}  // namespace engine
