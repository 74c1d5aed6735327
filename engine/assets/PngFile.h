#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

// Pictures written back to disk as PNG (downloaded icons kept in the data folder).
class PngFile {
public:
    // The texture as PNG bytes; none when it is empty or its pixels do not match its size.
    static std::optional<std::vector<uint8_t>> Encode(const Texture& texture);
    // Writes the texture to path, replacing any file there: the bytes go to a file
    // beside it first and take its place only once complete, so a failed write
    // leaves the old picture. False with the reason in error.
    static bool Write(const std::string& path, const Texture& texture, std::string& error);
};

}  // namespace engine
