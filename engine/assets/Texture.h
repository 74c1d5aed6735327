#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture decoded into memory: RGBA, 8 bits a channel, rows from the top.
struct Texture {
    std::string name;  // the resource path it was loaded from
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace engine
