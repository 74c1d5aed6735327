#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The second analytics SDK's call: a named event with typed parameters (whole
// numbers, decimals, texts), recorded as a line of the event log with
// "sdk": "param" and the parameters keeping their types.
class ParamAnalytics {
public:
    using Value = std::variant<int64_t, double, std::string>;
    using Params = std::vector<std::pair<std::string, Value>>;

    static void LogEvent(std::string_view name, const Params& params);
};

}  // namespace engine
