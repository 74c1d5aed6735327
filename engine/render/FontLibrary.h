#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

// The font faces the game's 13 languages need, all from Debian's Noto packages.
enum class FontFace { Latin, Arabic, Thai, HanSC, HanTC, HanJP, HanKR, Emoji, Count };

// Finds the Noto faces through fontconfig (falling back to their usual paths)
// and opens them per pixel size. SDL2_ttf has no fallback between fonts, so
// the chain of faces tried for a character is chosen here, by script and by
// the language shown: Chinese characters look different in Japanese, Korean
// and Traditional Chinese, so the language decides which CJK face comes first.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Language by the locale file code ("en", "zh-CHS", "zh-TW", "ja", "ko", "ar", ...).
    void SetLanguage(std::string_view code);
    FontFace HanFace() const { return hanFace_; }

    bool Has(FontFace face) const;
    // Null when the face is not installed.
    TTF_Font* Get(FontFace face, bool bold, int pixelSize);
    // The first face of the character's chain that draws it.
    FontFace Pick(char32_t cp, bool bold, int pixelSize);

    // The order of faces tried for a character; pure, so tests can read it.
    static std::vector<FontFace> Chain(char32_t cp, FontFace hanFace);
    static FontFace HanFaceFor(std::string_view languageCode);
    static bool IsArabic(char32_t cp);
    static bool IsHan(char32_t cp);  // ideographs, kana and CJK punctuation: a line may break beside them
    // Characters whose shape depends on their neighbours: drawn as shaped runs, not glyph by glyph.
    static bool NeedsShaping(char32_t cp);

private:
    struct FaceFile {
        std::string path;
        int index = 0;
    };
    std::array<std::array<FaceFile, 2>, size_t(FontFace::Count)> files_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open_;
    FontFace hanFace_ = FontFace::HanSC;
    bool ttfStarted_ = false;
};

}  // namespace engine::render
