#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

// Mipmap levels made on the CPU, each a 2 x 2 box average of the one above.
struct MipChain {
    static void Halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& dst, int& outW, int& outH);
    // Uploads levels 1 to the last (1 x 1) of an image whose level 0 is rgba: a
    // 2D texture's, or one layer of the bound texture array.
    static void UploadLevels(GLenum target, int width, int height, const uint8_t* rgba, int layer);
    static int Levels(int width, int height);
};

}  // namespace engine::render
