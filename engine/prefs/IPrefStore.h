#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The engine's key-value preference store. Writes are held until Save(), which
// makes them durable at once (the SQLite store writes one transaction per save).
class IPrefStore {
public:
    virtual ~IPrefStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual bool Save() = 0;
};

}  // namespace engine
