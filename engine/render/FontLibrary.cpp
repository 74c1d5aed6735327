/*
 * Finds a regular and a bold font file for each face on construction, opens fonts on demand per
 * size, and chooses the face that draws a character. Pick asks Chain for an ordered list of faces,
 * led by the character's script and the Han face that SetLanguage chose, and takes the first whose
 * font has the glyph. Get keeps each font it opens until the destructor. Outside the web build, a
 * count shared by all libraries decides when fontconfig starts and finishes.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <iterator>
#include <string_view>

#include "engine/log/Log.h"

namespace engine::render {
namespace {

// What to ask fontconfig for, and the files to try when it has no such family. fallbackIndex picks
// one face inside a .ttc collection; a plain .ttf uses 0.
struct FaceQuery {
    const char* family;
    const char* fallbackRegular;
    const char* fallbackBold;
    int fallbackIndex;
};

#ifndef __EMSCRIPTEN__
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/";
#endif

// Indexed by FontFace, so the rows must keep the enum's order. The four CJK rows share one
// collection and differ only in index: 2 for simplified Chinese, 3 for traditional, 0 for
// Japanese, 1 for Korean.
const FaceQuery kFaces[] = {
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0},
    {"Noto Sans Arabic", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0},
    {"Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2},
    {"Noto Sans CJK TC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3},
    {"Noto Sans CJK JP", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0},
    {"Noto Sans CJK KR", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1},
    {"Noto Color Emoji", "NotoColorEmoji.ttf", "NotoColorEmoji.ttf", 0},
};

#ifdef __EMSCRIPTEN__
// The browser has no system fonts: the page's data package brings each face cut down
// to the game's characters (scripts/web-fonts), the simplified Chinese face serving
// every CJK language.
constexpr const char* kWebFonts = "/fonts/";

// Leaves path and index untouched when it returns false, so the face's path stays empty and Has
// reports it missing.
bool FindWebFont(size_t face, bool bold, std::string& path, int& index) {
    static const char* const kFiles[][2] = {
        {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
        {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
        {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
        {"NotoSansCJK-Regular.otf", "NotoSansCJK-Bold.otf"},
        {"NotoSansCJK-Regular.otf", "NotoSansCJK-Bold.otf"},
        {"NotoSansCJK-Regular.otf", "NotoSansCJK-Bold.otf"},
        {"NotoSansCJK-Regular.otf", "NotoSansCJK-Bold.otf"},
        {nullptr, nullptr},
    };
    // Catches a face added without a row here, but not rows in the wrong order.
    static_assert(std::size(kFiles) == size_t(FontFace::Count));
    if (kFiles[face][0] == nullptr) {
        return false;
    }
    std::string p = std::string(kWebFonts) + kFiles[face][bold ? 1 : 0];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
        return false;
    }
    path = p;
    index = 0;
    return true;
}
#else
// Asks fontconfig for the family and accepts the answer only if it really is that family. The
// weight is not compared, so a bold request may yield a regular file when the family has no bold.
bool FindWithFontconfig(const char* family, bool bold, std::string& path, int& index) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    bool found = false;
    if (match != nullptr) {
        FcChar8* fam = nullptr;
        FcChar8* file = nullptr;
        int idx = 0;
        // FcFontMatch returns the nearest font it knows, not a failure, when the family is absent.
        // Without the name check, a request for Noto Sans Thai could bring a font with no Thai
        // letters and keep the fixed folders from being tried.
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(fam)) == family) {
            FcPatternGetInteger(match, FC_INDEX, 0, &idx);
            // Copied here because the string belongs to match, which is destroyed below.
            path = reinterpret_cast<const char*>(file);
            index = idx;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return found;
}
#endif

int libraries = 0;

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("render: the font library does not start (") + TTF_GetError() + ")");
    } else {
        ttfStarted_ = true;
    }
#ifdef __EMSCRIPTEN__
    ++libraries;
    for (size_t f = 0; f < size_t(FontFace::Count); ++f) {
        const FaceQuery& q = kFaces[f];
        for (int bold = 0; bold < 2; ++bold) {
            FaceFile& file = files_[f][size_t(bold)];
            FindWebFont(f, bold == 1, file.path, file.index);
        }
        // The web table has no emoji file, so that face is expected to be missing and is not
        // reported.
        if (files_[f][0].path.empty() && q.family != std::string_view("Noto Color Emoji")) {
            Log::Warning(std::string("render: font not in the page's data: ") + q.family);
        }
    }
#else
    // The first library sees 0 and calls FcInit; a second sees 1 and skips it. The count rises
    // either way, to match the decrement in the destructor.
    bool fc = libraries++ > 0 || FcInit() == FcTrue;
    std::error_code ec;
    for (size_t f = 0; f < size_t(FontFace::Count); ++f) {
        const FaceQuery& q = kFaces[f];
        for (int bold = 0; bold < 2; ++bold) {
            FaceFile& file = files_[f][size_t(bold)];
            if (!fc || !FindWithFontconfig(q.family, bold == 1, file.path, file.index)) {
                // Relies on the CJK faces standing together in the enum, from HanSC to HanKR.
                std::string dir = f >= size_t(FontFace::HanSC) && f <= size_t(FontFace::HanKR) ? kCjk : kNoto;
                std::string p = dir + (bold == 1 ? q.fallbackBold : q.fallbackRegular);
                if (std::filesystem::is_regular_file(p, ec)) {
                    file.path = p;
                    file.index = q.fallbackIndex;
                }
            }
        }
        // Only the regular file counts, since Get uses it in place of a missing bold one.
        if (files_[f][0].path.empty()) {
            Log::Warning(std::string("render: font not installed: ") + q.family);
        }
    }
#endif
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    open_.clear();
    // SDL_ttf counts its starts, so only a library whose TTF_Init succeeded may take one back.
    if (ttfStarted_) {
        TTF_Quit();
    }
    // fontconfig keeps its caches until the last library goes.
    if (--libraries == 0) {
#ifndef __EMSCRIPTEN__
        FcFini();
#endif
    }
}

void FontLibrary::SetLanguage(std::string_view code) {
    hanFace_ = HanFaceFor(code);
}

// Chinese, Japanese and Korean share code points whose shapes differ by region, so the language
// has to choose the face. Codes are compared whole; anything unlisted, such as "en" or "zh-CN",
// gets simplified Chinese.
FontFace FontLibrary::HanFaceFor(std::string_view code) {
    if (code == "ja") {
        return FontFace::HanJP;
    }
    if (code == "ko") {
        return FontFace::HanKR;
    }
    if (code == "zh-TW" || code == "zh-HK" || code == "zh-Hant") {
        return FontFace::HanTC;
    }
    return FontFace::HanSC;
}

bool FontLibrary::Has(FontFace face) const {
    return !files_[size_t(face)][0].path.empty();
}

// The library owns the returned font, so callers must not close it. Null means there is no file or
// it did not open; the null is stored too, so a bad file is tried and logged once per face, weight
// and size.
TTF_Font* FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
    auto key = std::make_tuple(int(face), bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) {
        return it->second;
    }
    const FaceFile& file = files_[size_t(face)][bold ? 1 : 0].path.empty()
                               ? files_[size_t(face)][0]
                               : files_[size_t(face)][bold ? 1 : 0];
    TTF_Font* font = nullptr;
    if (!file.path.empty()) {
        font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
        if (font == nullptr) {
            Log::Warning("render: cannot open font " + file.path + " (" + TTF_GetError() + ")");
        } else if (face == FontFace::Arabic) {
            // These settings belong to the font object, so once at opening is enough. Shaping
            // needs them to join Arabic letters and run them right to left; Thai runs left to
            // right and needs only its script.
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(font, "Arab");
        } else if (face == FontFace::Thai) {
            TTF_SetFontScriptName(font, "Thai");
        }
    }
    open_.emplace(key, font);
    return font;
}

bool FontLibrary::IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Wider than ideographs: kana, CJK punctuation and full-width forms count too. So the full stop
// U+3002 goes to the language's Han face before Latin.
bool FontLibrary::IsHan(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// True for characters whose drawing depends on their neighbours: Arabic, Thai, combining marks,
// Devanagari and the two zero-width joiner controls.
bool FontLibrary::NeedsShaping(char32_t c) {
    return IsArabic(c) || (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x0900 && c <= 0x097F) || c == 0x200C || c == 0x200D;
}

// Orders the faces to try: the character's own script, then han, then the rest, with repeats
// dropped by add. For 'A' with HanJP this gives Latin, HanJP, HanSC, HanTC, HanKR, Arabic, Emoji.
// Thai appears only for Thai characters.
std::vector<FontFace> FontLibrary::Chain(char32_t c, FontFace han) {
    using F = FontFace;
    std::vector<F> chain;
    auto add = [&](F f) {
        for (F g : chain) {
            if (g == f) {
                return;
            }
        }
        chain.push_back(f);
    };
    bool hangul =
        (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
    bool kana = (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
    bool emoji = (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF);
    if (IsArabic(c)) {
        add(F::Arabic);
    } else if (c >= 0x0E00 && c <= 0x0E7F) {
        add(F::Thai);
    } else if (hangul) {
        add(F::HanKR);
    } else if (kana) {
        // Kana must be tested before IsHan, which covers it as well; it prefers the Japanese face
        // whatever the language. An ideograph matches no branch, so han comes first for it.
        add(F::HanJP);
    } else if (emoji) {
        add(F::Emoji);
    } else if (!IsHan(c)) {
        add(F::Latin);
    }
    add(han);
    add(F::HanSC);
    add(F::HanJP);
    add(F::HanTC);
    add(F::HanKR);
    add(F::Latin);
    add(F::Arabic);
    add(F::Emoji);
    return chain;
}

FontFace FontLibrary::Pick(char32_t cp, bool bold, int pixelSize) {
    std::vector<FontFace> chain = Chain(cp, hanFace_);
    for (FontFace f : chain) {
        // Has keeps missing faces out of Get's cache. The glyph test needs an open font, so a Pick
        // may open several at this size.
        TTF_Font* font = Has(f) ? Get(f, bold, pixelSize) : nullptr;
        if (font != nullptr && TTF_GlyphIsProvided32(font, cp) != 0) {
            return f;
        }
    }
    // Nothing draws it: the first installed face shows its "missing" box.
    for (FontFace f : chain) {
        if (Has(f)) {
            return f;
        }
    }
    // Reached when no face is installed. Get then returns null for Latin, so callers must check
    // its result.
    return FontFace::Latin;
}

}  // namespace engine::render
