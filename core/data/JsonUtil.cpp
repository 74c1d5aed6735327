/*
 * Holds the parts of JsonUtil that need no template: the null test, parsing without exceptions and
 * the shared error log.
 */
#include "core/data/JsonUtil.h"

#include "engine/log/Log.h"

namespace core {

bool JsonUtil::IsNull(std::string_view json) {
    const auto first = json.find_first_not_of(" \t\r\n");
    // Blank text is not null, so FromJson goes on to parse it and the failure is logged.
    if (first == std::string_view::npos) {
        return false;
    }
    const auto last = json.find_last_not_of(" \t\r\n");
    return json.substr(first, last - first + 1) == "null";
}

nlohmann::json JsonUtil::Parse(std::string_view json) {
    // The last argument turns exceptions off, so broken text returns a discarded value that
    // callers must test for.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        LogFailure("parse error", json);
    }
    return parsed;
}

void JsonUtil::LogFailure(std::string_view what, std::string_view json) {
    // Keeps a large document from flooding the log.
    constexpr size_t kShown = 200;
    std::string shown(json.substr(0, kShown));
    if (json.size() > kShown) {
        shown += "...";
    }
    engine::Log::Error("JSON解析失败：" + std::string(what) + " " + shown);
}

}  // namespace core
