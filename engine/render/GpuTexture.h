#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Gl.h"
#include "engine/render/Image.h"
#include "engine/render/MipChain.h"

namespace engine::render {

// A 2D RGBA texture on the GPU (UI images, the glyph atlas).
class GpuTexture {
public:
    static std::unique_ptr<GpuTexture> Create(int width, int height, const uint8_t* rgba, bool smooth = true,
                                              bool mipmaps = false);
    static std::unique_ptr<GpuTexture> FromImage(const Image& image, bool smooth = true,
                                                 bool mipmaps = false);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    void Update(int x, int y, int width, int height, const uint8_t* rgba);
    void Bind(int unit) const;
    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GpuTexture() = default;
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool mipmapped_ = false;
};

// Equal-sized RGBA layers in one GL_TEXTURE_2D_ARRAY: every tile skin lives in a
// layer, so the whole board is one instanced draw sorted front to back.
class TextureArray {
public:
    explicit TextureArray(int layerSize);
    ~TextureArray();
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    // Adds an image (resampled to the layer size); returns its layer.
    int Add(const Image& image);
    // Puts an image into a layer that Add returned (a skin that is no longer used).
    void Replace(int layer, const Image& image);
    void Bind(int unit);
    int Count() const { return int(layers_.size()); }
    int LayerSize() const { return size_; }
    // Goes up whenever a layer's pixels change.
    uint64_t Version() const { return version_; }

private:
    std::vector<uint8_t> Resample(const Image& image) const;
    void Upload();
    GLuint id_ = 0;
    int size_;
    int capacity_ = 0;
    bool dirty_ = false;
    uint64_t version_ = 0;
    std::vector<std::vector<uint8_t>> layers_;
    std::vector<bool> layerDirty_;
};

}  // namespace engine::render
