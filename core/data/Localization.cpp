/*
 * Looks up texts by key in the current language's file. Get compares the loaded language with
 * LanguageSettings::Current on each call and reloads on a difference, so a language change needs
 * no notification here. Loading reads the file through Assets, splits it into key and value pairs
 * and fills one shared map. The UTF-8 decoder beneath serves both the trimming of keys and the
 * warning about malformed ones.
 */
#include "core/data/Localization.h"

#include <map>

#include "core/data/LanguageSettings.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace core {
namespace {

// loaded is empty until the first load. The transparent std::less<> lets Get search with a
// string_view without building a string.
struct State {
    std::optional<std::string> loaded;
    std::map<std::string, std::string, std::less<>> texts;
};

State& GetState() {
    static State state;
    return state;
}

// The Unicode White_Space characters.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point starting at text[i] and its length in bytes; a broken sequence
// reads as one byte that is not white space.
std::pair<char32_t, size_t> DecodeAt(std::string_view text, size_t i) {
    const auto b0 = static_cast<uint8_t>(text[i]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence, such
    // as a stray continuation byte.
    size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        return {0xFFFD, 1};
    }
    if (length == 1) {
        return {b0, 1};
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E3
    // 80 80 starts with 3 and gains six bits twice, giving U+3000, a white space character.
    char32_t c = b0 & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            return {0xFFFD, 1};
        }
        c = (c << 6) | (b & 0x3F);
    }
    // An overlong form ("\xC0\xA0" for a space), a surrogate or a code point past U+10FFFF is as
    // broken as a missing byte: it must not read as the white space it would spell.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return {0xFFFD, 1};
    }
    return {c, length};
}

// Whether every sequence of text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto [c, length] = DecodeAt(text, i);
        // U+FFFD can also be written in the text itself, as EF BF BD; only the decoder's one-byte
        // replacement means broken input.
        if (c == 0xFFFD && !(length == 3 && text.substr(i, 3) == "\xEF\xBF\xBD")) {
            return false;
        }
        i += length;
    }
    return true;
}

void Load(State& state, const std::string& language) {
    // Marked as loaded before the file is read, so a missing file is reported once and not read
    // again on every Get.
    state.loaded = language;
    state.texts.clear();
    const std::string path = "cfg/locales/" + std::string(LanguageSettings::FileCode(language));
    const std::optional<std::string> text = engine::Assets::LoadText(path);
    if (!text) {
        engine::Log::Error("语言文件不存在：" + path);
        return;
    }
    for (auto& [key, value] : Localization::ParseFile(*text)) {
        // emplace leaves an existing entry alone, so the first of two equal keys wins.
        if (!state.texts.emplace(key, std::move(value)).second) {
            engine::Log::Warning("语言文件键重复：" + key + " " + path);
        }
    }
}

}  // namespace

std::string_view Localization::TrimWhiteSpace(std::string_view text) {
    while (!text.empty()) {
        auto [c, length] = DecodeAt(text, 0);
        if (!IsWhiteSpace(c)) {
            break;
        }
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        // Steps back over at most three continuation bytes to find where the last character
        // starts, since UTF-8 uses up to four bytes.
        size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        auto [c, length] = DecodeAt(text, start);
        // The decoded character must reach exactly to the end; otherwise the tail is broken and
        // stays as it is.
        if (start + length != text.size() || !IsWhiteSpace(c)) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> Localization::ParseFile(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Left in place, the byte order mark would become part of the first key, because it is not
    // white space.
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    int lineNumber = 0;
    while (start <= text.size()) {
        // Either character ends a line, so "\r\n" leaves an empty piece between them, which is
        // skipped for having no "=".
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimWhiteSpace(line.substr(0, eq));
        if (key.empty()) {
            continue;
        }
        if (!IsValidUtf8(key)) {
            engine::Log::Warning("语言文件键含无效的UTF-8，按原字节保留：第" + std::to_string(lineNumber) +
                                 "行");
        }
        // The value stops at a second "=", so "a=b=c" yields "b". Unlike the key it is not
        // trimmed, and its spaces are kept.
        const size_t next = line.find('=', eq + 1);
        const std::string_view value =
            line.substr(eq + 1, next == std::string_view::npos ? std::string_view::npos : next - eq - 1);
        pairs.emplace_back(std::string(key), std::string(value));
    }
    return pairs;
}

std::optional<std::string> Localization::Get(std::string_view key) {
    State& state = GetState();
    const std::string& current = LanguageSettings::Current();
    // An empty optional differs from any string, so the first call always loads.
    if (state.loaded != current) {
        Load(state, current);
    }
    if (auto it = state.texts.find(key); it != state.texts.end()) {
        return it->second;
    }
    engine::Log::Error("没查到：" + std::string(key));
    return std::nullopt;
}

const std::string& Localization::LoadedLanguage() {
    // Gives the returned reference something lasting to point at before anything is loaded.
    static const std::string none;
    const State& state = GetState();
    return state.loaded ? *state.loaded : none;
}

void Localization::ResetForTests() {
    State& state = GetState();
    state.loaded.reset();
    state.texts.clear();
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::Localization",
                                                 &Localization::ResetForTests};
}  // namespace

}  // namespace core
