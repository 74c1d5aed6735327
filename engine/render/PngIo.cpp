/*
 * Converts between 8-bit RGBA images and PNG data, in memory or on disk, through stb. Write
 * encodes first and touches the disk only if that worked; Read loads the whole file and hands it
 * to Decode. Failure comes back as an empty optional or false.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Image.h"

// The stb implementations are compiled here as file-local (static) functions,
// so they cannot collide with another module that also builds stb.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {
namespace {

// stb may deliver the PNG in several pieces, so each is appended to the vector passed as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::optional<std::vector<uint8_t>> PngIo::Encode(const Image& image) {
    // stb reads width x height x 4 bytes without knowing the buffer's size, so a short buffer must
    // be refused here.
    if (image.Empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    if (stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        return std::nullopt;
    }
    return out;
}

bool PngIo::Write(const std::string& path, const Image& image) {
    auto bytes = Encode(image);
    if (!bytes) {
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error_code overload doesn't throw; if the directory can't be made, opening the file
        // fails below.
        std::filesystem::create_directories(parent, ec);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    return bool(file);
}

std::optional<Image> PngIo::Decode(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (px == nullptr) {
        return std::nullopt;
    }
    // The pixels are copied because stb's buffer has to be released with stbi_image_free.
    Image img{w, h, std::vector<uint8_t>(px, px + size_t(w) * size_t(h) * 4)};
    stbi_image_free(px);
    return img;
}

std::optional<Image> PngIo::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace engine::render
