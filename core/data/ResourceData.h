#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// A resource loaded by path for its owner: the path it came from and its bytes.
// The owner hands them to the engine (texture, clip, effect) and keeps them.
struct ResourceData {
    std::string path;
    std::vector<uint8_t> bytes;
};

}  // namespace core
