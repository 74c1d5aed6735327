/*
 * Starts the label analytics SDK from a single text the host supplies and passes game reports on
 * to it. Start fetches the text and StartFrom splits and checks it; the report calls keep no state
 * and don't check whether the start succeeded.
 */
#include "services/analytics/AnalyseUtils.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/analytics/LabelAnalytics.h"
#include "services/host/SDKUtils.h"

namespace services {

void AnalyseUtils::Start() {
    ISDKUtils* host = SDKUtils::inst();
    // A named string keeps the text alive while StartFrom works with views into it. No host gives
    // an empty text, which StartFrom refuses.
    const std::string sign = host != nullptr ? host->RequestSign() : std::string();
    if (!StartFrom(sign)) {
        engine::Log::Info("analytics: the host gave no start-up text; events are recorded unstarted");
    }
}

bool AnalyseUtils::StartFrom(std::string_view sign) {
    if (sign.empty()) {
        return false;
    }
    // Empty fields are kept, so "x||c" still has three fields and starts with an empty key, while
    // "x|k" has two and is refused. The first field and those after the third are ignored.
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = sign.find('|', start);
        fields.push_back(
            sign.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        // The last field has no bar behind it, so the loop ends after storing it, not before.
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    if (fields.size() < 3) {
        return false;
    }
    engine::LabelAnalytics::Start(fields[1], fields[2]);
    return true;
}

void AnalyseUtils::LevelStart(int32_t level) {
    engine::LabelAnalytics::StartLevel(std::to_string(level));
}

void AnalyseUtils::StartGame(std::string_view model) {
    if (model.empty()) {
        return;
    }
    engine::LabelAnalytics::Event("StartGame", {{"Model", std::string(model)}});
}

void AnalyseUtils::UseItem(std::string_view item, int32_t amount, double price) {
    engine::LabelAnalytics::Use(item, amount, price);
}

// Numbers are sent as text, like the other values of these events.
void AnalyseUtils::TimedScore(std::string_view eventId, int32_t time, int32_t score) {
    engine::LabelAnalytics::Event(eventId,
                                  {{"Time", std::to_string(time)}, {"Score", std::to_string(score)}});
}

void AnalyseUtils::ScoreReport(std::string_view eventId, int32_t score, int32_t bestScore, int32_t coins,
                               std::string_view model) {
    engine::LabelAnalytics::Event(eventId, {{"Score", std::to_string(score)},
                                            {"BestScore", std::to_string(bestScore)},
                                            {"coin", std::to_string(coins)},
                                            {"model", std::string(model)}});
}

}  // namespace services
