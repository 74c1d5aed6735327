#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The settings files of the game ("key = value" a line; blank lines and lines starting with '#'
// skipped; spaces around key and value trimmed). Each setting goes to onSetting with where it
// stands ("<origin> line N", for its owner's log lines); a line without '=' is logged as
// "<what>: <where> has no "="; skipped".
void ForEachSetting(std::string_view text, std::string_view origin, std::string_view what,
                    const std::function<void(std::string_view key, std::string_view value,
                                             const std::string& where)>& onSetting);

}  // namespace engine
