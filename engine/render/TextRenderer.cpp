/*
 * Turns styled UTF-8 into textured quads. LayoutOnce parses the markup into spans, makes Items
 * from them with cached bitmaps from Glyph or Run, breaks the items into lines and places each
 * line left to right or right to left. Both caches point into one atlas, so they must be cleared
 * together with it; Layout does that and tries again when the atlas is full. Measuring is done in
 * raster pixels, and results are divided by the scale to return to design units.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextMarkup.h"

namespace engine::render {

// One unit of layout: a glyph, a shaped run, a space or a line break.
struct TextRenderer::Item {
    // Points into glyphs_ or runs_. Map entries keep their address while others are inserted, so
    // it holds until the caches are cleared. Null for a line break.
    const Cached* glyph = nullptr;
    glm::vec4 color{1.0f};
    float advance = 0;  // pixels
    float ascent = 0;
    float lineHeight = 0;
    bool space = false;
    bool newline = false;
    bool rtl = false;
    bool han = false;
    // Together with rtl this decides a line's direction. Digits and ASCII punctuation set neither
    // flag.
    bool strongLtr = false;
};

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

// Takes ownership of surf and frees it on each path. Null means only that the atlas had no room; a
// missing bitmap still gives a usable slot, so its advance counts in the layout.
const TextRenderer::Cached* TextRenderer::Store(void* surf, int offsetX, int advance, int ascent,
                                                bool colored, Cached& slot) {
    auto* s = static_cast<SDL_Surface*>(surf);
    slot.offsetX = offsetX;
    slot.advance = advance;
    slot.ascent = ascent;
    slot.colored = colored;
    if (s == nullptr) {
        slot.place.ok = true;
        return &slot;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (rgba == nullptr) {
        slot.place.ok = true;
        return &slot;
    }
    std::vector<uint8_t> px(size_t(rgba->w) * size_t(rgba->h) * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than its width in
    // bytes, while the buffer for the atlas is tightly packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(px.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    }
    slot.place = atlas_.Insert(rgba->w, rgba->h, px.data());
    SDL_FreeSurface(rgba);
    return slot.place.ok ? &slot : nullptr;
}

const TextRenderer::Cached* TextRenderer::Glyph(FontFace face, bool bold, int px, char32_t cp) {
    auto key = std::make_tuple(int(face), bold, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    TTF_Font* font = fonts_.Get(face, bold, px);
    if (font == nullptr) {
        return nullptr;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
    // Drawn in white so that one cached bitmap serves all text colours; the colour travels in the
    // quad.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, white);
    Cached slot;
    // Only a negative left bearing moves the bitmap: minx -2 gives offset -2, minx 3 gives 0.
    const Cached* c = Store(s, std::min(minx, 0), adv, TTF_FontAscent(font), face == FontFace::Emoji, slot);
    if (c == nullptr) {
        return nullptr;
    }
    // c points at the local slot, so the address of the copy in the map is returned instead. A
    // failed Store caches nothing, which lets the retry after a clear draw the glyph again.
    return &glyphs_.emplace(key, slot).first->second;
}

// The whole string is drawn as one bitmap and cached under its text, because joined letters change
// shape with their neighbours. Its measured width serves as the advance.
const TextRenderer::Cached* TextRenderer::Run(FontFace face, bool bold, int px, const std::string& utf8) {
    auto key = std::make_tuple(int(face), bold, px, utf8);
    if (auto it = runs_.find(key); it != runs_.end()) {
        return &it->second;
    }
    TTF_Font* font = fonts_.Get(face, bold, px);
    if (font == nullptr) {
        return nullptr;
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    Cached slot;
    const Cached* c = Store(s, 0, w, TTF_FontAscent(font), false, slot);
    if (c == nullptr) {
        return nullptr;
    }
    return &runs_.emplace(key, slot).first->second;
}

TextLayout TextRenderer::LayoutToFit(std::string_view utf8, const TextStyle& style, float width,
                                     float pixelScale) {
    TextStyle fitted = style;
    // Wrapping is turned off so that size.x shows the full width to be fitted.
    fitted.maxWidth = 0.0f;
    TextLayout layout = Layout(utf8, fitted, pixelScale);
    // Glyph widths do not scale exactly with the size: a few steps, each at least one smaller.
    for (int step = 0; step < 6 && width > 0.0f && fitted.size > 1.0f && layout.size.x > width; ++step) {
        // At size 24, a text 130 wide in a width of 100 gives floor(18.46) = 18. The cap at one
        // below the current size ensures progress, and the loop ends after six steps or at size 1,
        // whatever the width is then.
        const float next = std::floor(fitted.size * width / layout.size.x);
        fitted.size = std::max(1.0f, std::min(next, fitted.size - 1.0f));
        layout = Layout(utf8, fitted, pixelScale);
    }
    return layout;
}

TextLayout TextRenderer::Layout(std::string_view utf8, const TextStyle& style, float pixelScale) {
    TextLayout out;
    if (!LayoutOnce(utf8, style, pixelScale, out)) {
        // The atlas filled up: start it over and lay out again.
        atlas_.Clear();
        glyphs_.clear();
        runs_.clear();
        out = TextLayout{};
        LayoutOnce(utf8, style, pixelScale, out);
    }
    // Read last, so that it matches the atlas after a possible Clear.
    out.generation = atlas_.Generation();
    return out;
}

bool TextRenderer::LayoutOnce(std::string_view utf8, const TextStyle& style, float scale, TextLayout& out) {
    // Keeps the divisions by scale at the end away from zero.
    scale = std::max(scale, 0.01f);
    std::vector<TextSpan> spans = TextMarkup::Parse(utf8, style.color, style.bold, style.markup);
    std::vector<Item> items;
    bool full = false;
    for (const TextSpan& span : spans) {
        int px = std::max(1, int(std::lround((span.size > 0 ? span.size : style.size) * scale)));
        const std::u32string& t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            char32_t cp = t[i];
            Item item;
            item.color = span.color;
            if (cp == '\n') {
                item.newline = true;
                items.push_back(item);
                ++i;
                continue;
            }
            if (cp == '\r') {
                ++i;
                continue;
            }
            FontFace face = fonts_.Pick(cp == '\t' ? char32_t(' ') : cp, span.bold, px);
            TTF_Font* font = fonts_.Get(face, span.bold, px);
            if (font == nullptr) {
                ++i;
                continue;
            }
            item.lineHeight = float(TTF_FontLineSkip(font));
            item.ascent = float(TTF_FontAscent(font));
            if (FontLibrary::NeedsShaping(cp)) {
                // A shaped run: this character and its joined neighbours up to a space.
                size_t j = i + 1;
                // Spaces end a run so that lines can still wrap there. In the Arabic face, other
                // characters which that same face would draw join the run too, except Han.
                while (j < t.size() && t[j] != ' ' && t[j] != '\n' &&
                       (FontLibrary::NeedsShaping(t[j]) ||
                        (face == FontFace::Arabic && !FontLibrary::IsHan(t[j]) &&
                         fonts_.Pick(t[j], span.bold, px) == face))) {
                    ++j;
                }
                item.glyph = Run(face, span.bold, px, TextMarkup::Encode(t.substr(i, j - i)));
                item.rtl = FontLibrary::IsArabic(cp);
                i = j;
            } else {
                item.glyph = Glyph(face, span.bold, px, cp == '\t' ? char32_t(' ') : cp);
                item.space = cp == ' ' || cp == '\t' || cp == 0x3000;
                item.han = FontLibrary::IsHan(cp);
                item.strongLtr =
                    !item.space && ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp > 0x00BF);
                // t[i - 1] reaches back only within this span, so its first character gets no
                // kerning, nor does one that follows a line break.
                if (i > 0 && item.glyph != nullptr && !items.empty() && !items.back().newline) {
                    item.advance += float(TTF_GetFontKerningSizeGlyphs32(font, t[i - 1], cp));
                }
                ++i;
            }
            // Both branches have already moved i on, so continue cannot repeat the character. With
            // a full atlas the pass is given up and Layout starts over.
            if (item.glyph == nullptr) {
                if (atlas_.Full()) {
                    full = true;
                    break;
                }
                continue;
            }
            item.advance += float(item.glyph->advance) + style.letterSpacing * scale;
            items.push_back(item);
        }
        if (full) {
            return false;
        }
    }

    // Break into lines: after spaces, around CJK characters, or anywhere in a word longer than a line.
    float maxW = style.maxWidth > 0 ? style.maxWidth * scale : 0;
    struct Line {
        size_t from, to;
        float width, ascent, height;
    };
    std::vector<Line> lines;
    float baseLine = float(std::lround(style.size * scale * 1.36f));
    size_t start = 0;
    // The bound includes items.size() so that empty text, or text ending in a line break, still
    // gets an empty last line.
    while (start <= items.size()) {
        float w = 0;
        size_t end = start;
        size_t lastBreak = std::string::npos;
        bool hardBreak = false;
        while (end < items.size()) {
            const Item& it = items[end];
            if (it.newline) {
                hardBreak = true;
                break;
            }
            // Spaces may hang over the edge, as they are trimmed below. A line takes at least one
            // item even if that is too wide, otherwise the loop would not advance.
            if (maxW > 0 && !it.space && w + it.advance > maxW && end > start) {
                break;
            }
            w += it.advance;
            if (it.space || it.han || (end + 1 < items.size() && items[end + 1].han)) {
                lastBreak = end + 1;
            }
            ++end;
        }
        // Goes back to the last allowed break; without one the word is cut at end. With items 10
        // wide and a limit of 45, "ab cde" stops at d, returns to the index of c, and the line is
        // "ab".
        if (end < items.size() && !hardBreak && lastBreak != std::string::npos && lastBreak > start) {
            end = lastBreak;
        }
        Line line{start, end, 0, 0, 0};
        // Height and ascent include trailing spaces, so a line of spaces keeps its font's height;
        // the width below leaves them out.
        for (size_t k = start; k < end; ++k) {
            line.ascent = std::max(line.ascent, items[k].ascent);
            line.height = std::max(line.height, items[k].lineHeight);
        }
        size_t trimmed = end;
        while (trimmed > start && items[trimmed - 1].space) {
            --trimmed;
        }
        for (size_t k = start; k < trimmed; ++k) {
            line.width += items[k].advance;
        }
        // An empty line has no items to measure, so it takes a height from the style: size 24 at
        // scale 1 gives 33.
        if (line.height == 0) {
            line.height = baseLine;
            line.ascent = baseLine * 0.8f;
        }
        line.to = trimmed;
        lines.push_back(line);
        start = end + (hardBreak ? 1 : 0);
        // Spaces that caused a wrap do not start the next line.
        while (!hardBreak && start < items.size() && items[start].space) {
            ++start;
        }
        if (start >= items.size() && !hardBreak) {
            break;
        }
    }

    float widest = 0;
    for (const Line& l : lines) {
        widest = std::max(widest, l.width);
    }
    // A single item can be wider than the limit, so the box grows with it and the alignment offset
    // never turns negative.
    float boxW = maxW > 0 ? std::max(maxW, widest) : widest;
    float y = 0;
    for (const Line& line : lines) {
        float x = style.align == TextAlign::Left     ? 0
                  : style.align == TextAlign::Center ? std::floor((boxW - line.width) / 2)
                                                     : boxW - line.width;
        // A line whose first strong character is Arabic runs right to left;
        // embedded Latin words and numbers keep their own order.
        bool rtl = false;
        for (size_t k = line.from; k < line.to; ++k) {
            if (items[k].rtl || items[k].strongLtr) {
                rtl = items[k].rtl;
                break;
            }
        }
        std::vector<std::pair<size_t, float>> placed;  // item index, pen x
        if (!rtl) {
            float pen = x;
            for (size_t k = line.from; k < line.to; ++k) {
                placed.emplace_back(k, pen);
                pen += items[k].advance;
            }
        } else {
            // Fills the line from its right edge. With run A 40 wide, a space of 5, "ab" at 10
            // each, a space of 5 and run B of 30, right starts at 100: A lands at 60, the space at
            // 55, a at 35, b at 45, the next space at 30 and B at 0.
            float right = x + line.width;
            size_t k = line.from;
            while (k < line.to) {
                if (items[k].rtl || items[k].space) {
                    right -= items[k].advance;
                    placed.emplace_back(k, right);
                    ++k;
                    continue;
                }
                size_t e = k;
                float groupW = 0;
                while (e < line.to && !items[e].rtl) {
                    ++e;
                }
                // Trailing spaces are handed back to the outer loop, which puts them to the left
                // of the group, between it and the next Arabic run.
                while (e > k && items[e - 1].space) {
                    --e;
                }
                for (size_t g = k; g < e; ++g) {
                    groupW += items[g].advance;
                }
                float pen = right - groupW;
                for (size_t g = k; g < e; ++g) {
                    placed.emplace_back(g, pen);
                    pen += items[g].advance;
                }
                right -= groupW;
                k = std::max(e, k + 1);
            }
        }
        // Items of different sizes on a line share this baseline; each bitmap's top lies its own
        // ascent above it.
        float baseline = y + line.ascent;
        for (const auto& [k, pen] : placed) {
            const Item& it = items[k];
            if (it.glyph == nullptr || it.space || it.glyph->place.width == 0) {
                continue;
            }
            const Cached& g = *it.glyph;
            float gx = pen + float(g.offsetX);
            float gy = baseline - float(g.ascent);
            float gw = float(g.place.width), gh = float(g.place.height);
            // Up to a tenth over the line height is left alone. A bitmap 132 high on a line of 33
            // is scaled by 0.25 and set to the line's top instead of the baseline.
            if (g.colored && gh > line.height * 1.1f && gh > 0) {
                // Colour emoji come in one bitmap size: fit them to the line.
                float f = line.height / gh;
                gw *= f;
                gh *= f;
                gy = y;
            }
            TextQuad q;
            q.p0 = glm::vec2(gx, gy) / scale;
            q.p1 = glm::vec2(gx + gw, gy + gh) / scale;
            q.uv0 = g.place.uv0;
            q.uv1 = g.place.uv1;
            // Coloured bitmaps keep their own colours and take only the opacity from the style.
            q.color = g.colored ? glm::vec4(1, 1, 1, it.color.a) : it.color;
            out.quads.push_back(q);
        }
        y += line.height + style.lineGap * scale;
    }
    if (!lines.empty()) {
        // The gap belongs between lines only, so the last one is taken off: three lines of 33 with
        // a gap of 4 make 107.
        y -= style.lineGap * scale;
    }
    // The width is that of the widest line, not of the wrap box, so centred or right-aligned quads
    // can lie beyond it when maxWidth is set.
    out.size = glm::vec2(widest, y) / scale;
    out.lines = int(lines.size());
    // A full atlas counts as failure only if there were items and not one quad came out.
    return !atlas_.Full() || !out.quads.empty() || items.empty();
}

}  // namespace engine::render
