#pragma once

namespace engine::render {

// A rectangle of the window in pixels, y down from the window's top.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;

    // The largest rectangle of the design's shape (9:16 for 720 x 1280) centred in
    // the window; the rest of the window shows bars.
    static Viewport Letterbox(int windowWidth, int windowHeight, int designWidth = 720,
                              int designHeight = 1280) {
        if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0) {
            return {0, 0, windowWidth > 0 ? windowWidth : 0, windowHeight > 0 ? windowHeight : 0};
        }
        long long wByH = (long long)windowHeight * designWidth / designHeight;
        Viewport v;
        if (wByH <= windowWidth) {
            v.width = int(wByH);
            v.height = windowHeight;
        } else {
            v.width = windowWidth;
            v.height = int((long long)windowWidth * designHeight / designWidth);
        }
        v.x = (windowWidth - v.width) / 2;
        v.y = (windowHeight - v.height) / 2;
        return v;
    }
};

}  // namespace engine::render
