/*
 * Packs glyph pixels into a square CPU image, left to right on shelves, and tracks the band of
 * changed rows so that Texture uploads only those. Insert never evicts: once it reports full, the
 * caller has to Clear, which moves the generation on and makes every earlier Place stale.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

GlyphAtlas::GlyphAtlas(int atlasSize)
    : size_(atlasSize), pixels_(size_t(atlasSize) * size_t(atlasSize) * 4, 0) {
    // Every glyph keeps a transparent texel on each side: linear filtering at a
    // glyph's edge (an outline drawn at fractional offsets, a scaled text)
    // blends in its neighbours, and anything opaque there shows as stray dots.
    dirtyY1_ = size_;
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
    shelfX_ = 1;
    shelfY_ = 1;
    shelfH_ = 0;
    full_ = false;
    ++generation_;
    // All rows are marked dirty so the next Texture call also erases the old glyphs on the GPU.
    dirtyY0_ = 0;
    dirtyY1_ = size_;
}

GlyphAtlas::Place GlyphAtlas::Insert(int w, int h, const uint8_t* rgba) {
    Place p;
    const int pad = 1;
    if (w <= 0 || h <= 0 || w + 2 * pad > size_ || h + 2 * pad > size_) {
        // An empty glyph succeeds with no area; one too big for even an empty atlas fails without
        // setting full_.
        p.ok = w == 0 || h == 0;
        return p;
    }
    // After a 20 by 30 glyph at (1, 1) the next goes to x = 22, and the next shelf starts at y =
    // 32. The size check above ensures the glyph fits a new shelf's width.
    if (shelfX_ + w + pad > size_) {
        shelfY_ += shelfH_ + pad;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + pad > size_) {
        full_ = true;
        return p;
    }
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels_.data() + (size_t(shelfY_ + y) * size_t(size_) + size_t(shelfX_)) * 4,
                    rgba + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    }
    p.uv0 = {float(shelfX_) / float(size_), float(shelfY_) / float(size_)};
    p.uv1 = {float(shelfX_ + w) / float(size_), float(shelfY_ + h) / float(size_)};
    p.width = w;
    p.height = h;
    p.ok = true;
    // An empty band starts at this shelf; otherwise it grows to cover both.
    dirtyY0_ = dirtyY1_ > dirtyY0_ ? std::min(dirtyY0_, shelfY_) : shelfY_;
    dirtyY1_ = std::max(dirtyY1_, shelfY_ + h);
    shelfX_ += w + pad;
    shelfH_ = std::max(shelfH_, h);
    return p;
}

GpuTexture* GlyphAtlas::Texture() {
    if (!texture_) {
        texture_ = GpuTexture::Create(size_, size_, pixels_.data(), true, false);
        dirtyY0_ = dirtyY1_ = 0;
    } else if (dirtyY1_ > dirtyY0_) {
        texture_->Update(0, dirtyY0_, size_, dirtyY1_ - dirtyY0_,
                         pixels_.data() + size_t(dirtyY0_) * size_t(size_) * 4);
        dirtyY0_ = dirtyY1_ = 0;
    }
    return texture_.get();
}

}  // namespace engine::render
