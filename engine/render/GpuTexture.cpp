/*
 * Uploads RGBA pixels to GL textures, either a single 2D image or an array of equal-sized layers.
 * The single texture goes to the GPU as soon as it is created. The array works lazily: adding or
 * replacing a layer only resamples it into a CPU copy and marks it dirty, and the next Bind sends
 * what changed. Those CPU copies stay for the array's lifetime, because growing the GL storage
 * discards its contents and every layer must then be sent again.
 */
#include "engine/render/GpuTexture.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Binds the new texture on whichever unit is active and leaves it there. With mipmaps, rgba must
// hold the whole image, since the smaller levels are computed from it.
std::unique_ptr<GpuTexture> GpuTexture::Create(int width, int height, const uint8_t* rgba, bool smooth,
                                               bool mipmaps) {
    std::unique_ptr<GpuTexture> t(new GpuTexture());
    t->width_ = width;
    t->height_ = height;
    t->mipmapped_ = mipmaps;
    gl::GenTextures(1, &t->id_);
    gl::BindTexture(GL_TEXTURE_2D, t->id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
    // Mipmaps override smooth when shrinking: smooth false with mipmaps true magnifies with hard
    // pixels but minifies trilinearly. Without mipmaps the filter must not name mip levels, or the
    // texture would be incomplete.
    GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) {
        // Halved on the CPU: software GL's glGenerateMipmap draws every level
        // through its whole pipeline, tens of milliseconds for the UI's images.
        MipChain::UploadLevels(GL_TEXTURE_2D, width, height, rgba, 0);
    }
    return t;
}

// Returns null for an empty image, so callers must check the result.
std::unique_ptr<GpuTexture> GpuTexture::FromImage(const Image& image, bool smooth, bool mipmaps) {
    if (image.Empty()) {
        return nullptr;
    }
    return Create(image.width, image.height, image.rgba.data(), smooth, mipmaps);
}

GpuTexture::~GpuTexture() {
    if (id_ != 0 && gl::Loaded()) {
        gl::DeleteTextures(1, &id_);
    }
}

// rgba holds just the rectangle, w pixels per row, not the full image.
void GpuTexture::Update(int x, int y, int w, int h, const uint8_t* rgba) {
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmapped_) {
        // The CPU chain needs all of level 0, and only the changed rectangle is at hand here, so
        // GL rebuilds the levels from its own copy.
        gl::GenerateMipmap(GL_TEXTURE_2D);
    }
}

void GpuTexture::Bind(int unit) const {
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, id_);
}

// Makes no GL call; the texture name is generated by the first Upload.
TextureArray::TextureArray(int layerSize) : size_(layerSize) {}

TextureArray::~TextureArray() {
    if (id_ != 0 && gl::Loaded()) {
        gl::DeleteTextures(1, &id_);
    }
}

// An empty image gives an opaque white layer, because the buffer starts at 255.
std::vector<uint8_t> TextureArray::Resample(const Image& image) const {
    // Box-filtered resample to the layer size (skins are small square icons).
    std::vector<uint8_t> px(size_t(size_) * size_t(size_) * 4, 255);
    if (!image.Empty()) {
        for (int y = 0; y < size_; ++y) {
            // Source rows averaged into row y. Shrinking 10 rows to 4 gives 0-1, 2-4, 5-6 and 7-9;
            // enlarging 2 rows to 4 repeats them as 0, 0, 1, 1, where the max keeps each range at
            // least one row long.
            int y0 = y * image.height / size_, y1 = std::max(y0 + 1, (y + 1) * image.height / size_);
            for (int x = 0; x < size_; ++x) {
                int x0 = x * image.width / size_, x1 = std::max(x0 + 1, (x + 1) * image.width / size_);
                unsigned sum[4] = {0, 0, 0, 0};
                int n = 0;
                for (int sy = y0; sy < y1 && sy < image.height; ++sy) {
                    for (int sx = x0; sx < x1 && sx < image.width; ++sx) {
                        const uint8_t* s = image.At(sx, sy);
                        for (int c = 0; c < 4; ++c) {
                            sum[c] += s[c];
                        }
                        ++n;
                    }
                }
                uint8_t* d = px.data() + (size_t(y) * size_t(size_) + size_t(x)) * 4;
                for (int c = 0; c < 4 && n > 0; ++c) {
                    d[c] = uint8_t(sum[c] / unsigned(n));
                }
            }
        }
    }
    return px;
}

// Layers are never removed, so the returned index stays valid.
int TextureArray::Add(const Image& image) {
    layers_.push_back(Resample(image));
    layerDirty_.push_back(true);
    dirty_ = true;
    ++version_;
    return int(layers_.size()) - 1;
}

// A layer out of range is ignored and leaves the version unchanged.
void TextureArray::Replace(int layer, const Image& image) {
    if (layer < 0 || layer >= Count()) {
        return;
    }
    layers_[size_t(layer)] = Resample(image);
    layerDirty_[size_t(layer)] = true;
    dirty_ = true;
    ++version_;
}

void TextureArray::Upload() {
    if (id_ == 0) {
        gl::GenTextures(1, &id_);
    }
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With no layers yet, storage for one is still allocated.
    int want = std::max(1, Count());
    bool all = want > capacity_;
    if (all) {
        // Doubling keeps reallocations rare: storage for 3 layers becomes 6 at the fourth and 12
        // at the seventh.
        capacity_ = std::max(want, capacity_ * 2);
        // Every level is allocated up front because UploadLevels only writes into existing storage
        // for arrays. The sizes must halve as MipChain does: 100, 50, 25, 12, 6, 3, 1.
        for (int level = 0, s = size_; level < MipChain::Levels(size_, size_);
             ++level, s = std::max(1, s / 2)) {
            gl::TexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, s, s, capacity_, 0, GL_RGBA,
                           GL_UNSIGNED_BYTE, nullptr);
        }
    }
    // A new storage takes every layer; otherwise only the layers that changed.
    for (int i = 0; i < Count(); ++i) {
        if (all || layerDirty_[size_t(i)]) {
            gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, size_, size_, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                              layers_[size_t(i)].data());
            MipChain::UploadLevels(GL_TEXTURE_2D_ARRAY, size_, size_, layers_[size_t(i)].data(), i);
            layerDirty_[size_t(i)] = false;
        }
    }
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirty_ = false;
}

void TextureArray::Bind(int unit) {
    // The unit is selected before Upload, which binds the array itself and would otherwise replace
    // the texture on another unit.
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (dirty_ || id_ == 0) {
        Upload();
    }
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, id_);
}

}  // namespace engine::render
