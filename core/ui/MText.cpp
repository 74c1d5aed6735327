/*
 * Looks localization keys up and writes the result to a UI object, filling placeholders on the way
 * through FormatText. That function makes a single left-to-right pass, so braces inside an
 * inserted argument are not expanded again.
 */
#include "core/ui/MText.h"

#include "core/data/Localization.h"
#include "engine/ui/GObject.h"

namespace core {

void SetMText(engine::ui::GObject& object, std::string_view key) {
    if (key.empty()) {
        object.SetText(key);
        return;
    }
    object.SetText(Localization::Get(key).value_or(std::string()));
}

void MTextFormatArgs(engine::ui::GObject& object, std::string_view key, std::span<const std::string> args) {
    const std::optional<std::string> text = Localization::Get(key);
    object.SetText(text ? FormatText(*text, args) : std::string());
}

std::string FormatText(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            // "{" digits "}" with an argument of that number.
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // At most four digits are read, which keeps index at 9999 or below; "{12345}" stops at
            // the '5' instead of a '}' and stays as written.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 4) {
                index = index * 10 + static_cast<size_t>(pattern[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // A failed match copies just this one character, so in "{{0}" the second brace can still
        // start a placeholder.
        out.push_back(pattern[i]);
        ++i;
    }
    return out;
}

}  // namespace core
