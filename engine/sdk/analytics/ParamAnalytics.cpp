/*
 * Turns a named event and its typed parameters into one JSON line of the event log; a key given
 * twice keeps its last value, as each assignment overwrites.
 */
#include "engine/sdk/analytics/ParamAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics/EventLog.h"

namespace engine {

void ParamAnalytics::LogEvent(std::string_view name, const Params& params) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        const auto& name_ = key;
        std::visit([&values, &name_](const auto& v) { values[name_] = v; }, value);
    }
    EventLog::Instance().Write(
        {{"sdk", "param"}, {"kind", "event"}, {"name", name}, {"params", std::move(values)}});
}

}  // namespace engine
