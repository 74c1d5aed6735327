#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The first analytics SDK's calls: started with an app key and a channel, it
// records events with a text label or text attributes, level start, finish and
// failure, and item use. Here every call becomes a line of the event log
// (EventLog) with "sdk": "label"; calls made before Start are recorded too.
class LabelAnalytics {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    static void Start(std::string_view appKey, std::string_view channel);
    static bool Started();
    static const std::string& AppKey();
    static const std::string& Channel();

    static void Event(std::string_view id, std::string_view label);
    static void Event(std::string_view id, const Attributes& attributes);
    static void StartLevel(std::string_view level);
    static void FinishLevel(std::string_view level);
    static void FailLevel(std::string_view level);
    static void Use(std::string_view item, int32_t amount, double price);

    static void ResetForTests();
};

}  // namespace engine
