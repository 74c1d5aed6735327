#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/render/GpuTexture.h"

namespace engine::render {

// One RGBA texture that glyphs and shaped runs are packed into, shelf by shelf.
// The pixels live on the CPU too; the GPU copy is refreshed when asked for.
// When it is full it starts over empty and its generation moves on, so
// anything that kept atlas places knows to lay its text out again.
class GlyphAtlas {
public:
    struct Place {
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        int width = 0, height = 0;
        bool ok = false;
    };

    explicit GlyphAtlas(int size = 2048);
    ~GlyphAtlas();

    // Copies RGBA pixels (tight rows) in; a place with ok=false when it cannot fit even empty.
    Place Insert(int width, int height, const uint8_t* rgba);
    bool Full() const { return full_; }
    void Clear();
    uint64_t Generation() const { return generation_; }
    int Size() const { return size_; }
    // The GPU texture with every insert so far uploaded (needs a GL context).
    GpuTexture* Texture();
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    int size_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyY0_ = 0, dirtyY1_ = 0;
    bool full_ = false;
    uint64_t generation_ = 1;
    std::unique_ptr<GpuTexture> texture_;
};

}  // namespace engine::render
