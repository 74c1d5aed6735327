/*
 * Builds one shared settings object the first time it is asked for, by layering sources over the
 * defaults: the resource first, then the file in the data folder. Both go through the same Apply,
 * which assigns just the keys it is given, so the later source overrides key by key and leaves the
 * rest alone. The object sits in an optional whose empty state means "not read yet"; a reset
 * empties it, which also ends the life of the object that earlier Current calls returned.
 */
#include "engine/net/ServerSettings.h"

#include "engine/assets/NumberText.h"
#include "engine/assets/SettingsText.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/app/DataFolder.h"
#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr double kMaxTimeoutSeconds = 600.0;

// The test is written as !(x > 0) so that NaN, which fails every comparison, is refused along with
// 0 and negatives. 600 itself passes; 600.5 gives nullopt.
std::optional<double> ParseSeconds(std::string_view text) {
    const std::optional<double> value = ParseReal<double>(text);
    if (!value || !(*value > 0.0) || *value > kMaxTimeoutSeconds) {
        return std::nullopt;
    }
    return value;
}

std::optional<ServerSettings>& Loaded() {
    static std::optional<ServerSettings> loaded;
    return loaded;
}

}  // namespace

// Nothing is cleared first: a key missing from text keeps what settings held before the call.
void ServerSettings::Apply(ServerSettings& settings, std::string_view text, std::string_view origin) {
    ForEachSetting(text, origin, "server settings",
                   [&](std::string_view key, std::string_view value, const std::string& where) {
                       if (key == "log_server") {
                           settings.logServer = value;
                       } else if (key == "store_page") {
                           settings.storePage = value;
                       } else if (key == "collector") {
                           settings.collector = value;
                       } else if (key == "more_game") {
                           settings.moreGame = value;
                       } else if (key == "matrix_report") {
                           settings.matrixReport = value;
                       } else if (key == "timeout") {
                           // A refused value leaves the earlier one standing: with 20 from the
                           // resource and "700" in the local file, ParseSeconds gives nullopt, 20
                           // stays and the warning reports it.
                           if (auto seconds = ParseSeconds(value)) {
                               settings.timeoutSeconds = *seconds;
                           } else {
                               Log::Warning("server settings: " + where + ": timeout \"" +
                                            std::string(value) +
                                            "\" is not a number of seconds above 0 and up to 600; kept " +
                                            std::to_string(settings.timeoutSeconds));
                           }
                       } else {
                           Log::Warning("server settings: " + where + ": unknown key \"" + std::string(key) +
                                        "\"; skipped");
                       }
                   });
}

ServerSettings& ServerSettings::Current() {
    auto& loaded = Loaded();
    if (!loaded) {
        // Emplaced before either source is read, so with both missing the result is still valid:
        // empty addresses and the 30 second default.
        loaded.emplace();
        if (auto text = Assets::LoadText("cfg/servers")) {
            Apply(*loaded, *text, "cfg/servers");
        }
        // This has to come after the resource for its lines to win. A file that does not open is
        // passed over without a log line.
        const std::filesystem::path local = std::filesystem::path(DataFolder::Path()) / "servers.txt";
        std::ifstream in(local, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            Apply(*loaded, text.str(), local.string());
        }
    }
    return *loaded;
}

void ServerSettings::ResetForTests() {
    Loaded().reset();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::ServerSettings",
                                         &ServerSettings::ResetForTests};
}  // namespace

}  // namespace engine
