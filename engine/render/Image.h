#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

// Pixels in memory: RGBA, 8 bits per channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int x, int y) const {
        return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

// PNG encoding and decoding (stb). Writing makes missing parent folders.
class PngIo {
public:
    static bool Write(const std::string& path, const Image& image);
    static std::optional<std::vector<uint8_t>> Encode(const Image& image);
    static std::optional<Image> Decode(const std::vector<uint8_t>& bytes);
    static std::optional<Image> Read(const std::string& path);
};

}  // namespace engine::render
