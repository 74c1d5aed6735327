#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

GlyphAtlas::GlyphAtlas(int atlasSize)
    : size(atlasSize), pixels(size_t(atlasSize) * size_t(atlasSize) * 4, 0) {
    // Every glyph keeps a transparent texel on each side: linear filtering at a
    // glyph's edge (an outline drawn at fractional offsets, a scaled text)
    // blends in its neighbours, and anything opaque there shows as stray dots.
    dirtyY1 = size;
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    std::fill(pixels.begin(), pixels.end(), uint8_t(0));
    shelfX = 1;
    shelfY = 1;
    shelfH = 0;
    full = false;
    ++generation;
    dirtyY0 = 0;
    dirtyY1 = size;
}

GlyphAtlas::Place GlyphAtlas::Insert(int w, int h, const uint8_t* rgba) {
    Place p;
    const int pad = 1;
    if (w <= 0 || h <= 0 || w + 2 * pad > size || h + 2 * pad > size) {
        p.ok = w == 0 || h == 0;
        return p;
    }
    if (shelfX + w + pad > size) {
        shelfY += shelfH + pad;
        shelfX = 1;
        shelfH = 0;
    }
    if (shelfY + h + pad > size) {
        full = true;
        return p;
    }
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels.data() + (size_t(shelfY + y) * size_t(size) + size_t(shelfX)) * 4,
                    rgba + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    }
    p.uv0 = {float(shelfX) / float(size), float(shelfY) / float(size)};
    p.uv1 = {float(shelfX + w) / float(size), float(shelfY + h) / float(size)};
    p.width = w;
    p.height = h;
    p.ok = true;
    dirtyY0 = dirtyY1 > dirtyY0 ? std::min(dirtyY0, shelfY) : shelfY;
    dirtyY1 = std::max(dirtyY1, shelfY + h);
    shelfX += w + pad;
    shelfH = std::max(shelfH, h);
    return p;
}

GpuTexture* GlyphAtlas::Texture() {
    if (!texture) {
        texture = GpuTexture::Create(size, size, pixels.data(), true, false);
        dirtyY0 = dirtyY1 = 0;
    } else if (dirtyY1 > dirtyY0) {
        texture->Update(0, dirtyY0, size, dirtyY1 - dirtyY0,
                        pixels.data() + size_t(dirtyY0) * size_t(size) * 4);
        dirtyY0 = dirtyY1 = 0;
    }
    return texture.get();
}

}  // namespace engine::render
