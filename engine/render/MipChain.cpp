/*
 * Builds mip levels on the CPU by averaging 2x2 blocks, each level from the one before, and
 * uploads them from level 1 on; the caller supplies level 0. A 2D texture gets its levels
 * allocated here, while other targets need storage already in place.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine::render {

void MipChain::Halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& dst, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    dst.resize(size_t(outW) * size_t(outH) * 4);
    for (int y = 0; y < outH; ++y) {
        // The clamp matters only for a side of 1, which reads its single row twice. An odd side
        // drops its last row: 5 rows become 2, from rows 0 to 3.
        int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < outW; ++x) {
            int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint8_t* a = src + (size_t(y0) * size_t(w) + size_t(x0)) * 4;
            const uint8_t* b = src + (size_t(y0) * size_t(w) + size_t(x1)) * 4;
            const uint8_t* c = src + (size_t(y1) * size_t(w) + size_t(x0)) * 4;
            const uint8_t* d = src + (size_t(y1) * size_t(w) + size_t(x1)) * 4;
            uint8_t* o = dst.data() + (size_t(y) * size_t(outW) + size_t(x)) * 4;
            for (int k = 0; k < 4; ++k) {
                // Adding 2 rounds to nearest, so levels do not darken step by step: 1, 2, 2, 2
                // gives 2, not 1.
                o[k] = uint8_t((unsigned(a[k]) + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
    }
}

void MipChain::UploadLevels(GLenum target, int width, int height, const uint8_t* rgba, int layer) {
    std::vector<uint8_t> current, next;
    const uint8_t* src = rgba;
    int w = width, h = height;
    for (int level = 1; w > 1 || h > 1; ++level) {
        int nw = 0, nh = 0;
        Halve(src, w, h, next, nw, nh);
        if (target == GL_TEXTURE_2D) {
            gl::TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        } else {
            gl::TexSubImage3D(target, level, 0, 0, layer, nw, nh, 1, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        }
        // After the swap src points at the level just made, and Halve overwrites the other buffer,
        // never its own source.
        current.swap(next);
        src = current.data();
        w = nw;
        h = nh;
    }
}

int MipChain::Levels(int width, int height) {
    int levels = 1;
    for (int s = std::max(width, height); s > 1; s /= 2) {
        ++levels;
    }
    return levels;
}

}  // namespace engine::render
