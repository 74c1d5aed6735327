// Mipmap levels halved on the CPU: each texel the rounded mean of the 2 x 2
// above it (sizes round down; a side of one texel pairs it with itself). No GL needed.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MipChain.h"

namespace {

using engine::render::MipChain;

std::vector<uint8_t> Grey(std::initializer_list<uint8_t> values) {
    std::vector<uint8_t> px;
    for (uint8_t v : values) {
        px.insert(px.end(), {v, v, v, 255});
    }
    return px;
}

TEST(RenderMipChain, EachLevelAveragesTheTwoByTwoAboveIt) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> src;
        int outW, outH;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"four by two", 4, 2, Grey({0, 100, 10, 10, 200, 100, 30, 31}), 2, 1, Grey({100, 20})},
        {"an odd width rounds down, its last column left out", 3, 2, Grey({0, 40, 80, 0, 40, 80}), 1, 1,
         Grey({20})},
        {"one row is averaged with itself", 4, 1, Grey({10, 20, 30, 41}), 2, 1, Grey({15, 36})},
        {"one texel stays", 1, 1, Grey({77}), 1, 1, Grey({77})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        int w = 0, h = 0;
        MipChain::Halve(c.src.data(), c.w, c.h, out, w, h);
        EXPECT_EQ(w, c.outW) << c.what;
        EXPECT_EQ(h, c.outH) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(RenderMipChain, LevelsRunDownToOneTexel) {
    EXPECT_EQ(MipChain::Levels(256, 256), 9);
    EXPECT_EQ(MipChain::Levels(300, 20), 9);
    EXPECT_EQ(MipChain::Levels(1, 1), 1);
    EXPECT_EQ(MipChain::Levels(2, 1), 2);
}

}  // namespace
