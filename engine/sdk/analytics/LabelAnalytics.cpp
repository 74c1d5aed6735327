/*
 * Turns the label's analytics calls into JSON events in the shared EventLog, which numbers, stores
 * and sends them. The public methods build their own fields and hand them to Record, which adds
 * the marks common to them all. Only the start data is kept in memory.
 */
#include "engine/sdk/analytics/LabelAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/app/ResetRegistry.h"
#include "engine/sdk/analytics/EventLog.h"

namespace engine {
namespace {

struct LabelState {
    bool started = false;
    std::string appKey;
    std::string channel;
};

LabelState& State() {
    static LabelState state;
    return state;
}

// Needs an object or null, as setting a key on another JSON type throws. It sets sdk and kind
// last, so they replace fields of the same name.
void Record(std::string_view kind, nlohmann::json fields) {
    fields["sdk"] = "label";
    fields["kind"] = kind;
    EventLog::Instance().Write(std::move(fields));
}

}  // namespace

// A second call replaces the key and channel and records another start. The other methods do not
// check started, so events sent before it are recorded too.
void LabelAnalytics::Start(std::string_view appKey, std::string_view channel) {
    LabelState& s = State();
    s.started = true;
    s.appKey = appKey;
    s.channel = channel;
    Record("start", {{"appKey", s.appKey}, {"channel", s.channel}});
}

bool LabelAnalytics::Started() {
    return State().started;
}

const std::string& LabelAnalytics::AppKey() {
    return State().appKey;
}

const std::string& LabelAnalytics::Channel() {
    return State().channel;
}

void LabelAnalytics::Event(std::string_view id, std::string_view label) {
    Record("event", {{"id", id}, {"label", label}});
}

void LabelAnalytics::Event(std::string_view id, const Attributes& attributes) {
    // Made an object explicitly, so an empty set of attributes is written as {} and not as null.
    nlohmann::json attrs = nlohmann::json::object();
    for (const auto& [key, value] : attributes) {
        attrs[key] = value;
    }
    Record("event", {{"id", id}, {"attributes", std::move(attrs)}});
}

// Levels are not tracked: a finish or fail is recorded even with no start before it.
void LabelAnalytics::StartLevel(std::string_view level) {
    Record("level_start", {{"level", level}});
}

void LabelAnalytics::FinishLevel(std::string_view level) {
    Record("level_finish", {{"level", level}});
}

void LabelAnalytics::FailLevel(std::string_view level) {
    Record("level_fail", {{"level", level}});
}

void LabelAnalytics::Use(std::string_view item, int32_t amount, double price) {
    Record("use", {{"item", item}, {"amount", amount}, {"price", price}});
}

// Assigns over the same static object, so references from AppKey and Channel stay valid and then
// read as empty.
void LabelAnalytics::ResetForTests() {
    State() = LabelState{};
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::LabelAnalytics",
                                         &LabelAnalytics::ResetForTests};
}  // namespace

}  // namespace engine
