/*
 * Encodes a Texture to PNG in memory and puts the result on disk in two steps. Write calls Encode
 * first, so a picture that cannot be encoded touches no file; it then fills a ".part" file and
 * renames it over the target. If either step fails, it tries to remove the ".part" file.
 */
#include "engine/assets/PngFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

// stb's writer is compiled here as file-local (static) functions, so it cannot
// collide with another module that builds it too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// stb hands its output here; context is the address of the vector in Encode.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::optional<std::vector<uint8_t>> PngFile::Encode(const Texture& texture) {
    // The casts come before the multiplication so that the product is not computed in int. A 2 by
    // 3 picture needs 2 * 3 * 4 = 24 bytes.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() !=
            static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    if (stbi_write_png_to_func(AppendBytes, &out, texture.width, texture.height, 4, texture.pixels.data(),
                               texture.width * 4) == 0) {
        return std::nullopt;
    }
    return out;
}

bool PngFile::Write(const std::string& path, const Texture& texture, std::string& error) {
    auto bytes = Encode(texture);
    if (!bytes) {
        error = "the picture is empty or its pixels do not match its size";
        return false;
    }
    const std::filesystem::path target(path);
    std::filesystem::path part = target;
    part += ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        file.close();
        // One check covers a failed open, write or close; closing first matters because buffered
        // bytes may fail only when flushed.
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            error = "cannot write " + part.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
