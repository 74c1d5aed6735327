#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace {

using engine::render::GlyphAtlas;

// Linear filtering at a glyph's edge reads one texel beyond it: that ring must
// be transparent, or an outlined text grows faint dots beside its first glyph.
TEST(RenderGlyphAtlas, EveryGlyphIsRingedByTransparentTexels) {
    GlyphAtlas atlas(64);
    struct Size {
        int w, h;
    } sizes[] = {{10, 12}, {7, 7}, {20, 5}, {30, 9}, {3, 14}, {12, 12}};
    std::vector<GlyphAtlas::Place> places;
    for (const Size& s : sizes) {
        std::vector<uint8_t> opaque(size_t(s.w) * size_t(s.h) * 4, 255);
        places.push_back(atlas.Insert(s.w, s.h, opaque.data()));
        ASSERT_TRUE(places.back().ok);
    }
    const std::vector<uint8_t>& px = atlas.Pixels();
    auto alpha = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= atlas.Size() || y >= atlas.Size()) {
            return 0;
        }
        return int(px[(size_t(y) * size_t(atlas.Size()) + size_t(x)) * 4 + 3]);
    };
    for (const GlyphAtlas::Place& p : places) {
        int x0 = int(p.uv0.x * float(atlas.Size()) + 0.5f), y0 = int(p.uv0.y * float(atlas.Size()) + 0.5f);
        for (int x = x0 - 1; x <= x0 + p.width; ++x) {
            EXPECT_EQ(alpha(x, y0 - 1), 0) << "above the glyph at " << x0 << "," << y0;
            EXPECT_EQ(alpha(x, y0 + p.height), 0) << "below the glyph at " << x0 << "," << y0;
        }
        for (int y = y0 - 1; y <= y0 + p.height; ++y) {
            EXPECT_EQ(alpha(x0 - 1, y), 0) << "left of the glyph at " << x0 << "," << y0;
            EXPECT_EQ(alpha(x0 + p.width, y), 0) << "right of the glyph at " << x0 << "," << y0;
        }
    }
    // The same holds after the atlas is cleared and refilled.
    atlas.Clear();
    std::vector<uint8_t> opaque(8 * 8 * 4, 255);
    GlyphAtlas::Place p = atlas.Insert(8, 8, opaque.data());
    ASSERT_TRUE(p.ok);
    int x0 = int(p.uv0.x * float(atlas.Size()) + 0.5f), y0 = int(p.uv0.y * float(atlas.Size()) + 0.5f);
    EXPECT_EQ(alpha(x0 - 1, y0 - 1), 0);
}

}  // namespace
