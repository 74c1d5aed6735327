#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

namespace {

using engine::render::Viewport;

TEST(RenderViewport, LetterboxKeepsNineBySixteenInAnyWindow) {
    struct Case {
        int w, h;
        Viewport expected;
    } cases[] = {
        {450, 800, {0, 0, 450, 800}},                               // the default window: exact
        {1000, 800, {275, 0, 450, 800}},                            // wide: bars left and right
        {450, 1000, {0, 100, 450, 800}},                            // tall: bars above and below
        {720, 1280, {0, 0, 720, 1280}},  {0, 100, {0, 0, 0, 100}},  // a minimised window draws nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Viewport::Letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

}  // namespace
