#pragma once

#include <cstdint>
#include <string>

namespace core {

// Cached preference values, one per key, kept for the whole run.
struct PrefIntEntry {
    std::string key;
    int32_t value = 0;
    bool dirty = false;
};

struct PrefStringEntry {
    std::string key;
    std::string value;
    bool dirty = false;
};

}  // namespace core
