#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound file as loaded: its bytes and where they came from. The audio layer
// decodes it.
struct AudioClip {
    std::string name;  // the resource path, e.g. "sounds/click"
    std::string file;  // the file it resolved to; empty for an in-memory file
    std::vector<uint8_t> bytes;
};

}  // namespace engine
