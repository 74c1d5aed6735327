/*
 * Receives the host's answers and starts the game's screen set-up from them. Awake registers three
 * handlers by name on this component's object; the host's messages reach them as text through
 * TextOf. The fit height goes through FitField to InitScreen, which sends GameMain once, while the
 * OS version and package name are stored in members. Malformed answers are logged: a bad fit
 * counts as 0, and a bad version or empty name leaves the old value.
 */
#include "services/host/ISDKUtils.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace services {
namespace {

// For " 80\n" a is 1 and b is 2, so the result is the two characters "80". The view points into
// the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n\f\v";
    size_t a = s.find_first_not_of(space);
    if (a == std::string_view::npos) {
        return {};
    }
    size_t b = s.find_last_not_of(space);
    return s.substr(a, b - a + 1);
}

bool ParseInt(std::string_view text, int32_t& out) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that does not fit, so "80px" would pass as 80
    // without the end check. A number too large for int32_t sets ec. Either way out keeps its old
    // value.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return false;
    }
    out = v;
    return true;
}

// A message may carry a number instead of text. Other kinds become an empty text, which the
// handlers treat as a malformed answer.
std::string TextOf(const engine::MessageArg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) {
        return *s;
    }
    if (const auto* i = std::get_if<int32_t>(&arg)) {
        return std::to_string(*i);
    }
    return {};
}

// The fit height of a "a|b|fit" answer, or none when the third field is missing or
// not a whole integer.
std::optional<int32_t> FitField(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        // Empty fields are kept, so positions stay fixed: "||80" still has 80 as its third field.
        fields.push_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        // After a trailing bar start equals the text's length, which find and substr accept; the
        // last field is then empty.
        start = bar + 1;
    }
    int32_t fit = 0;
    // "0|0|80" gives 80, while "0|80" and "0|0|" give none. Fields after the third are ignored.
    if (fields.size() < 3 || !ParseInt(fields[2], fit)) {
        return std::nullopt;
    }
    return fit;
}

}  // namespace

int32_t ISDKUtils::ParseFitHeight(std::string_view text) {
    return FitField(text).value_or(0);
}

void ISDKUtils::Awake() {
    engine::GameObject& self = GetGameObject();
    // These names are what the host calls, so renaming a method must leave the strings alone.
    self.AddMessageReceiver("GetFitHeight", this,
                            [this](const engine::MessageArg& arg) { GetFitHeight(TextOf(arg)); });
    self.AddMessageReceiver("ResultOsVersion", this,
                            [this](const engine::MessageArg& arg) { ResultOsVersion(TextOf(arg)); });
    self.AddMessageReceiver("LoadPkgName", this,
                            [this](const engine::MessageArg& arg) { LoadPkgName(TextOf(arg)); });
}

void ISDKUtils::GetFitHeight(std::string_view text) {
    engine::Log::Info("高度适配:" + std::string(text));
    std::optional<int32_t> fit = FitField(text);
    if (!fit) {
        engine::Log::Warning("GetFitHeight: \"" + std::string(text) +
                             "\" has no whole fit height in its third field; the fit is 0");
    }
    // Runs for a malformed answer too, since the game starts from here and would otherwise wait.
    InitScreen(fit.value_or(0));
}

void ISDKUtils::InitScreen(int32_t fit) {
    if (isInitScreen) {
        return;
    }
    // Set before the message goes out, so a call made while GameMain runs, or a late host answer,
    // cannot start the game twice.
    isInitScreen = true;
    // Uses its own object when that is "main", and otherwise searches the active scene, inactive
    // objects included.
    engine::GameObject* main = GetGameObject().Name() == "main" ? &GetGameObject() : nullptr;
    if (main == nullptr && engine::Scene::Active() != nullptr) {
        main = engine::Scene::Active()->FindIncludingInactive("main");
    }
    if (main == nullptr) {
        engine::Log::Error("InitScreen: no object \"main\" to start the game on");
        return;
    }
    // The order is fixed: a 1080 by 2400 screen with fit 80 sends {1080, 2400, 80}.
    main->SendMessage("GameMain",
                      std::vector<int32_t>{engine::Screen::Width(), engine::Screen::Height(), fit});
}

void ISDKUtils::ResultOsVersion(std::string_view version) {
    int32_t v = 0;
    if (ParseInt(version, v)) {
        VersionNum = v;
    } else {
        engine::Log::Warning("ResultOsVersion: \"" + std::string(version) + "\" is not a version number");
    }
}

void ISDKUtils::LoadPkgName(std::string_view key) {
    // Trimming serves only this test, so a name of blanks counts as empty; an accepted name is
    // stored exactly as it came.
    if (Trim(key).empty()) {
        engine::Log::Warning("LoadPkgName: the host sent an empty package name; it stays \"" + PackageName +
                             "\"");
        return;
    }
    PackageName = std::string(key);
}

}  // namespace services
