#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// The texts of the current language, looked up by key (the Chinese source
// phrase). The file "cfg/locales/" + code is read on the first lookup after the
// language changed. A line is key "=" text: the key is trimmed of white space
// (any Unicode white space, U+3000 included), the text runs unchanged to the next
// "=" or the end of the line; lines without "=" are ignored.
class Localization {
public:
    // The text of key, or none (logged) when the language has no such key. An
    // empty text is a text, not none.
    static std::optional<std::string> Get(std::string_view key);

    // The key/text pairs of a text file in file order (a leading byte-order mark
    // dropped, lines without "=" or with an empty key skipped).
    static std::vector<std::pair<std::string, std::string>> ParseFile(std::string_view text);
    // text without leading and trailing Unicode white space.
    static std::string_view TrimWhiteSpace(std::string_view text);

    // The language whose file is loaded; empty before the first lookup.
    static const std::string& LoadedLanguage();
    static void ResetForTests();
};

}  // namespace core
