/*
 * Decides which of the listed languages is in use and maps between their names, list positions,
 * file codes and system locales. The first call to Current settles the choice and caches it in one
 * shared State; later calls return the cached name. Set replaces that name, saves it and then
 * announces the change. Nothing here takes a lock.
 */
#include "core/data/LanguageSettings.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "core/bus/MsgId.h"
#include "core/bus/MsgSender.h"
#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace core {
namespace {

// The order is the index that NameAt, IndexOf and CurrentIndex share, and DisplayNames follows it.
// The first column is also the text saved under "lge", so renaming an entry invalidates a choice
// already saved. English stands first, matching the 0 that CurrentIndex falls back to.
constexpr std::array<LanguageInfo, 13> kLanguages{{
    {"English", "English", "en"},
    {"ChineseSimplified", "简体中文", "zh-CHS"},
    {"ChineseTraditional", "繁體中文", "zh-TW"},
    {"Russian", "русский", "ru"},
    {"French", "Le français", "fr"},
    {"Spanish", "Espanol", "es"},
    {"Japanese", "日本語", "ja"},
    {"Arabic", "عربي", "ar"},
    {"Korean", "한국어", "ko"},
    {"Portuguese", "Português", "pt"},
    {"German", "Deutsche", "de"},
    {"Indonesian", "bahasa Indonesia", "id"},
    {"Vietnamese", "Tiếng Việt", "vi"},
}};

constexpr std::array<std::string_view, 13> MakeDisplayNames() {
    std::array<std::string_view, 13> names{};
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        names[i] = kLanguages[i].displayName;
    }
    return names;
}

constexpr std::array<std::string_view, 13> kDisplayNames = MakeDisplayNames();

constexpr std::string_view kPrefKey = "lge";
constexpr std::string_view kFallback = "English";

// Two-letter codes of the languages other than Chinese, which needs its script.
struct CodeName {
    std::string_view code;
    std::string_view name;
};
// The names must match the first column of kLanguages exactly, since Current stores the one found
// and FileCode looks it up there.
constexpr CodeName kCodes[] = {
    {"en", "English"},    {"ru", "Russian"},    {"fr", "French"},     {"es", "Spanish"},
    {"ja", "Japanese"},   {"ar", "Arabic"},     {"ko", "Korean"},     {"pt", "Portuguese"},
    {"de", "German"},     {"id", "Indonesian"}, {"in", "Indonesian"},  // Android's old code
    {"vi", "Vietnamese"},
};

// An empty current means the language is not settled yet; an empty source means the environment is
// asked.
struct State {
    std::string current;
    LanguageSettings::DeviceSource source;
};

// A function-local static is built on first use, so it is ready even for a call made during static
// initialization.
State& GetState() {
    static State state;
    return state;
}

// Changes ASCII letters only, so the result does not depend on the C locale of the process.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

}  // namespace

std::span<const LanguageInfo> LanguageSettings::Languages() {
    return kLanguages;
}

std::span<const std::string_view> LanguageSettings::DisplayNames() {
    return kDisplayNames;
}

std::string_view LanguageSettings::NameAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= kLanguages.size()) {
        return {};
    }
    return kLanguages[static_cast<size_t>(index)].name;
}

std::optional<int32_t> LanguageSettings::IndexOf(std::string_view name) {
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return std::nullopt;
}

std::string_view LanguageSettings::FileCode(std::string_view name) {
    auto index = IndexOf(name);
    return index ? kLanguages[static_cast<size_t>(*index)].fileCode : std::string_view("en");
}

// Tries an exact language name first, then the locale's leading language code. For Chinese the
// later parts choose the script: "zh_TW" gives ChineseTraditional and plain "zh" gives
// ChineseSimplified. The returned view points at static text, so it outlives the argument.
std::optional<std::string_view> LanguageSettings::FromLocale(std::string_view locale) {
    if (auto index = IndexOf(locale)) {
        return kLanguages[static_cast<size_t>(*index)].name;
    }
    // "de_DE.UTF-8@euro" -> "de", "DE"; "zh-Hant-TW" -> "zh", "Hant", "TW".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t sep = locale.find_first_of("_-", start);
        // With no separator left the count is npos, which takes the rest of the string. Each pass
        // adds a part before it can stop, so parts.front() exists even for an empty locale.
        parts.push_back(Lower(locale.substr(start, sep == std::string_view::npos ? sep : sep - start)));
        if (sep == std::string_view::npos) {
            break;
        }
        start = sep + 1;
    }
    const std::string& language = parts.front();
    if (language == "zh") {
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") {
                return std::string_view("ChineseTraditional");
            }
        }
        return std::string_view("ChineseSimplified");
    }
    for (const CodeName& entry : kCodes) {
        if (entry.code == language) {
            return entry.name;
        }
    }
    return std::nullopt;
}

void LanguageSettings::SetDeviceSource(DeviceSource source) {
    GetState().source = std::move(source);
}

std::string LanguageSettings::DeviceLocale() {
    const State& state = GetState();
    return state.source ? state.source() : EnvironmentLocale();
}

// Returns a reference to the cached string, which a later Set overwrites; copy it to remember the
// old language.
const std::string& LanguageSettings::Current() {
    State& state = GetState();
    if (!state.current.empty()) {
        return state.current;
    }
    // Only Set writes "lge", but a damaged or foreign store may hold anything:
    // a value that is not one of our names is treated as no choice at all.
    const std::string saved = PlayerPrefsMgr::GetString(kPrefKey);
    if (!saved.empty() && IndexOf(saved)) {
        state.current = saved;
        return state.current;
    }
    if (!saved.empty()) {
        engine::Log::Warning("保存的语言无效：" + saved);
    }
    // A language taken from the device is cached but not saved, so the next run asks the device
    // again. A locale such as "C" matches no code and ends in English.
    auto device = FromLocale(DeviceLocale());
    state.current = std::string(device ? *device : kFallback);
    return state.current;
}

int32_t LanguageSettings::CurrentIndex() {
    return IndexOf(Current()).value_or(0);
}

// Setting the language already in use still saves it and sends the message again.
void LanguageSettings::Set(std::string_view name) {
    if (!IndexOf(name)) {
        engine::Log::Error("未知的语言：" + std::string(name));
        return;
    }
    // The new name must be in place before ChangeLge goes out, so that a handler calling Current
    // sees it.
    GetState().current = std::string(name);
    PlayerPrefsMgr::SetString(kPrefKey, name);
    MsgSender::SendNil(MsgId::ChangeLge);
}

void LanguageSettings::ResetForTests() {
    State& state = GetState();
    // The saved "lge" value stays, so the next call to Current reads it again.
    state.current.clear();
    state.source = nullptr;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Core, "core::LanguageSettings",
                                                 &LanguageSettings::ResetForTests};
}  // namespace

}  // namespace core
