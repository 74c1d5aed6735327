/*
 * Checks the path from marked-up text to placed glyphs: tags split a string into styled spans,
 * bytes become code points, each character gets an ordered list of font faces, and the layout
 * yields quads with a size and a line count. The markup and font chain tests call static functions
 * and compare exact results. The layout tests build a TextRenderer and mostly check bounds and
 * order, since exact widths depend on the fonts.
 */
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextMarkup.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace engine::render;

TEST(RenderTextMarkup, ColourBoldAndSizeTagsSplitSpans) {
    glm::vec4 base(0, 0, 0, 1);
    // Tags nest: c sits inside [b] within [color], so the third span is both bold and red, and d
    // returns to the base colour once both are closed.
    auto spans = TextMarkup::Parse("a[color=#FF0000]b[b]c[/b][/color]d", base, false, true);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, U"a");
    EXPECT_EQ(spans[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(spans[2].bold);
    EXPECT_EQ(spans[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(spans[3].color, base);
}

TEST(RenderTextMarkup, BadTagsStayAsText) {
    glm::vec4 base(1);
    struct Case {
        const char* in;
        std::u32string out;
    } cases[] = {
        {"[color=red]x", U"[color=red]x"}, {"[color=#12345]x", U"[color=#12345]x"},
        {"x[/color]", U"x[/color]"},  // a close tag with nothing open
        {"[size=abc]y", U"[size=abc]y"},   {"open [bracket", U"open [bracket"},
    };
    for (const Case& c : cases) {
        auto spans = TextMarkup::Parse(c.in, base, false, true);
        // A refused tag may end up spread over several spans, so the texts are joined and only the
        // whole is compared.
        std::u32string all;
        for (auto& s : spans) {
            all += s.text;
        }
        EXPECT_EQ(all, c.out) << c.in;
    }
}

TEST(RenderTextMarkup, InvalidUtf8BecomesReplacementCharacters) {
    // The literal is in two pieces because a hex escape swallows every hex digit after it, and b
    // is one. The byte FF never occurs in UTF-8, so it alone is replaced and its neighbours
    // survive.
    EXPECT_EQ(TextMarkup::Decode("a\xff"
                                 "b"),
              U"a\uFFFDb");
    // E4 opens a three-byte sequence and B8 continues it; with the third byte absent, each of the
    // two gives a replacement of its own.
    EXPECT_EQ(TextMarkup::Decode("\xe4\xb8"), U"\uFFFD\uFFFD");  // cut in the middle
    EXPECT_EQ(TextMarkup::Encode(TextMarkup::Decode("开始 Tiếng")), "开始 Tiếng");
}

TEST(RenderFontChain, LanguageDecidesTheChineseFaceAndScriptsTheirOwn) {
    EXPECT_EQ(FontLibrary::HanFaceFor("zh-CHS"), FontFace::HanSC);
    EXPECT_EQ(FontLibrary::HanFaceFor("zh-TW"), FontFace::HanTC);
    EXPECT_EQ(FontLibrary::HanFaceFor("ja"), FontFace::HanJP);
    EXPECT_EQ(FontLibrary::HanFaceFor("ko"), FontFace::HanKR);
    // English has no Han face of its own, so Chinese characters in it take the simplified one.
    EXPECT_EQ(FontLibrary::HanFaceFor("en"), FontFace::HanSC);
    // Of the characters below, only the Han one follows the face passed in: 한 leads with HanKR
    // although HanSC is given, and Ж with Latin although HanTC is.
    EXPECT_EQ(FontLibrary::Chain(U'中', FontFace::HanJP).front(), FontFace::HanJP);
    EXPECT_EQ(FontLibrary::Chain(U'ع', FontFace::HanSC).front(), FontFace::Arabic);
    EXPECT_EQ(FontLibrary::Chain(U'한', FontFace::HanSC).front(), FontFace::HanKR);
    EXPECT_EQ(FontLibrary::Chain(U'ế', FontFace::HanSC).front(), FontFace::Latin);
    EXPECT_EQ(FontLibrary::Chain(U'Ж', FontFace::HanTC).front(), FontFace::Latin);
}

TEST(RenderTextLayout, EveryShippedLanguageGetsGlyphs) {
    TextRenderer text;
    const char* samples[] = {"English",  "简体中文",         "繁體中文",  "русский", "Le français",
                             "Espanol",  "日本語",           "عربي",      "한국어",  "Português",
                             "Deutsche", "bahasa Indonesia", "Tiếng Việt"};
    TextStyle style;
    for (const char* s : samples) {
        TextLayout l = text.Layout(s, style);
        // Quads alone could all sit on one spot, so the width is checked too.
        EXPECT_FALSE(l.quads.empty()) << s;
        EXPECT_GT(l.size.x, 10.0f) << s;
    }
}

TEST(RenderTextLayout, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextRenderer text;
    TextStyle style;
    style.size = 20;
    style.maxWidth = 120;
    TextLayout latin = text.Layout("one two three four five six", style);
    // The limit of 120 gets half a unit of slack. The Latin text can break at its spaces; the Han
    // text has none, so a second line means it broke between characters.
    EXPECT_GE(latin.lines, 2);
    EXPECT_LE(latin.size.x, 120.5f);
    TextLayout han = text.Layout("这是一个很长的中文句子需要换行", style);
    EXPECT_GE(han.lines, 2);
    EXPECT_LE(han.size.x, 120.5f);
    // A maxWidth of 0 means no limit: the same words stay on one line, while a newline still
    // breaks.
    style.maxWidth = 0;
    EXPECT_EQ(text.Layout("one two three four five six", style).lines, 1);
    EXPECT_EQ(text.Layout("one\ntwo", style).lines, 2);
}

// A label laid out to fit keeps its size while it fits and shrinks to the width when it does not,
// in the scripts of the longest tab names.
TEST(RenderTextLayout, ALineLaidOutToFitStaysWithinItsWidth) {
    TextRenderer text;
    TextStyle style;
    style.size = 26;
    style.bold = true;
    constexpr float kWidth = 120.0f;
    const char* labels[] = {"CLASSEMENT", "BOUTIQUE", "РЕЙТИНГ", "МАГАЗИН", "الرئيسية", "排名"};
    for (const char* label : labels) {
        const TextLayout plain = text.Layout(label, style);
        const TextLayout fitted = text.LayoutToFit(label, style, kWidth);
        EXPECT_EQ(fitted.lines, 1) << label;
        EXPECT_FALSE(fitted.quads.empty()) << label;
        // A label that fits must keep its plain width. One that does not must end above 90 (0.75 *
        // 120) and at most at 120, so shrinking to far less than the room available fails as well.
        if (plain.size.x <= kWidth) {
            EXPECT_FLOAT_EQ(fitted.size.x, plain.size.x) << label << " fits as it is";
        } else {
            EXPECT_LE(fitted.size.x, kWidth) << label;
            EXPECT_GT(fitted.size.x, kWidth * 0.75f) << label << " shrinks no more than it must";
        }
    }
    // Keeps the shrinking branch in use: if a font change made every label narrow enough, the loop
    // above would check only labels that fit.
    EXPECT_GT(text.Layout("CLASSEMENT", style).size.x, kWidth) << "the case that must shrink";
}

TEST(RenderTextLayout, ArabicRunsRightToLeftWithNumbersInOrder) {
    TextRenderer text;
    TextStyle style;
    TextLayout l = text.Layout("مرحبا 12", style);
    // Arabic first: the word is shaped as one run and stands at the right; the
    // number is laid out to its left with its digits in reading order.
    ASSERT_EQ(l.quads.size(), 3u);
    // The space adds no quad, so index 0 is the word, index 1 the digit 1 and index 2 the digit 2.
    float word = l.quads[0].p0.x;
    EXPECT_GT(word, l.quads[1].p0.x);
    EXPECT_LT(l.quads[1].p0.x, l.quads[2].p0.x);
}

TEST(RenderTextLayout, MarkupColoursTheGlyphs) {
    TextRenderer text;
    TextStyle style;
    style.color = glm::vec4(0, 0, 0, 1);
    TextLayout l = text.Layout("A[color=#00FF00]B[/color]", style);
    // The tags produce no quads themselves: index 0 is A in the style's colour, index 1 is B in
    // the tag's.
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.quads[0].color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(l.quads[1].color, glm::vec4(0, 1, 0, 1));
}

}  // namespace
