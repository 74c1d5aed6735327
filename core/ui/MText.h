#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::ui {
class GObject;
}

namespace core {

// Sets an object's text by localization key. An empty key sets the empty text;
// a key the current language lacks shows nothing (and is logged by the lookup).
void SetMText(engine::ui::GObject& object, std::string_view key);

// Sets an object's text to the localized text of key with "{0}", "{1}", ...
// replaced by the arguments in order. A missing key shows nothing.
void MTextFormatArgs(engine::ui::GObject& object, std::string_view key, std::span<const std::string> args);

// "{n}" replaced by args[n]; any other brace text, and placeholders without an
// argument, stay as written.
std::string FormatText(std::string_view pattern, std::span<const std::string> args);

inline std::string MTextArg(std::string_view text) {
    return std::string(text);
}
template <std::integral T>
std::string MTextArg(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        return std::to_string(value);
    }
}

// MTextFormat(label, "第{0}关", level): arguments are texts or integers.
template <class... Args>
void MTextFormat(engine::ui::GObject& object, std::string_view key, const Args&... args) {
    const std::vector<std::string> list{MTextArg(args)...};
    MTextFormatArgs(object, key, list);
}

}  // namespace core
