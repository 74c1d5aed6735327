#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"

namespace engine::render {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 24;  // design units
    glm::vec4 color{1.0f};
    bool bold = false;
    bool markup = true;  // "[color=#RRGGBB]" and friends
    float maxWidth = 0;  // wrap beyond this width (design units); 0: never wrap
    TextAlign align = TextAlign::Left;
    float lineGap = 0;        // extra space between lines
    float letterSpacing = 0;  // extra space after each glyph
};

// A glyph (or a shaped run) placed in the text's own frame, in design units, y down.
struct TextQuad {
    glm::vec2 p0{0.0f}, p1{0.0f};
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    glm::vec4 color{1.0f};
};

struct TextLayout {
    std::vector<TextQuad> quads;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines
    int lines = 0;
    uint64_t generation = 0;  // the atlas generation the quads refer to
};

// Lays out UTF-8 text in every language the game ships: a face per character
// from the font chain, Latin/Cyrillic/CJK glyph by glyph from the atlas,
// Arabic and other joined scripts as runs shaped by HarfBuzz and placed right
// to left, word wrap (anywhere between CJK characters), colour markup.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();

    void SetLanguage(std::string_view code) { fonts_.SetLanguage(code); }
    // Layout at a raster scale: glyphs are drawn at size * pixelScale pixels for sharpness.
    TextLayout Layout(std::string_view utf8, const TextStyle& style, float pixelScale = 1.0f);
    // One line no wider than width: at the style's size when it fits, else at the largest
    // smaller size found that does (down to 1).
    TextLayout LayoutToFit(std::string_view utf8, const TextStyle& style, float width,
                           float pixelScale = 1.0f);
    GlyphAtlas& Atlas() { return atlas_; }
    FontLibrary& Fonts() { return fonts_; }

private:
    struct Cached {
        GlyphAtlas::Place place;
        int offsetX = 0;  // where the bitmap starts relative to the pen
        int advance = 0;
        int ascent = 0;
        bool colored = false;
    };
    struct Item;
    bool LayoutOnce(std::string_view utf8, const TextStyle& style, float pixelScale, TextLayout& out);
    const Cached* Glyph(FontFace face, bool bold, int px, char32_t cp);
    const Cached* Run(FontFace face, bool bold, int px, const std::string& utf8);
    const Cached* Store(void* surface, int offsetX, int advance, int ascent, bool colored, Cached& slot);

    FontLibrary fonts_;
    GlyphAtlas atlas_;
    std::map<std::tuple<int, bool, int, char32_t>, Cached> glyphs_;
    std::map<std::tuple<int, bool, int, std::string>, Cached> runs_;
};

}  // namespace engine::render
