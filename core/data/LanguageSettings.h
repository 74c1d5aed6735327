#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace core {

// One of the game's languages: the device language's name, the name shown in the
// language list, and the code of its text file under "cfg/locales/".
struct LanguageInfo {
    std::string_view name;
    std::string_view displayName;
    std::string_view fileCode;
};

// Which language the game speaks: the player's saved choice ("lge"), else the
// device language when the game has it, else English. Fixed at the first question
// and changed only by Set, which saves the choice and sends ChangeLge.
class LanguageSettings {
public:
    static const std::string& Current();
    // Index of Current() in the language list.
    static int32_t CurrentIndex();
    // name must be one of the language names; anything else is logged and ignored.
    static void Set(std::string_view name);

    // The 13 languages in list order.
    static std::span<const LanguageInfo> Languages();
    // The 13 display names in list order, for the language window.
    static std::span<const std::string_view> DisplayNames();
    // The language name at a list position; empty when out of range.
    static std::string_view NameAt(int32_t index);
    static std::optional<int32_t> IndexOf(std::string_view name);
    // The text file code of a language; "en" when the name is unknown.
    static std::string_view FileCode(std::string_view name);

    // The language a system locale names ("de_DE.UTF-8", "zh-Hans", "pt-BR", or a
    // language name itself), or none when the game does not have it.
    static std::optional<std::string_view> FromLocale(std::string_view locale);

    // Where the device language comes from. The default reads the locale from the
    // environment (LC_ALL, then LC_MESSAGES, then LANG); tests and other hosts
    // give their own. An empty function restores the default.
    using DeviceSource = std::function<std::string()>;
    static void SetDeviceSource(DeviceSource source);
    static std::string DeviceLocale();

    // Forgets the current language and the device source.
    static void ResetForTests();
};

}  // namespace core
