/*
 * Splits settings text into lines and passes each key and value to a callback, in file order,
 * before returning. The key and value views point into the caller's text, so a callback that keeps
 * them past that text's life must copy them.
 */
#include "engine/assets/SettingsText.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    // Dropping '\r' lets files with Windows line ends read the same.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

void ForEachSetting(std::string_view text, std::string_view origin, std::string_view what,
                    const std::function<void(std::string_view key, std::string_view value,
                                             const std::string& where)>& onSetting) {
    int lineNo = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = std::string(origin) + " line " + std::to_string(lineNo);
        // The first "=" splits, so "a = b=c" gives key "a" and value "b=c"; "= x" passes an empty
        // key.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            Log::Warning(std::string(what) + ": " + where + " has no \"=\"; skipped");
            continue;
        }
        onSetting(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), where);
    }
}

}  // namespace engine
