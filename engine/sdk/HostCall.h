#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

// Stands for the host's current activity in an argument list; the channel puts
// its own handle there.
struct Activity {
    bool operator==(const Activity&) const = default;
};

// One argument of a host call. The width of an integer is part of the call: the
// host's vibration length is 64-bit, its amplitude 32-bit.
using HostArg = std::variant<Activity, bool, int32_t, int64_t, float, std::string>;

// What a host method gives back.
enum class HostAnswer : uint8_t { Void, Bool, Int, Long, Text };

// A host answer; the alternative matches the call's HostAnswer (monostate for Void).
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;

// A call of a static method of a host class by name: "zo.common.Utils"."SetVibrator".
struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostArg> args;
    HostAnswer answer = HostAnswer::Void;

    // "zo.common.Utils.SetVibrator(activity, 15L, 170)", for log lines and test failures.
    std::string Describe() const;
};

// The answer a failed or missing host method stands in with: false, 0, an empty text.
HostValue NeutralValue(HostAnswer answer);

// The answer as the kind the call wants; a value of another kind (a scripted
// answer of the wrong type) gives the neutral value.
bool AnswerBool(const HostValue& v);
int32_t AnswerInt(const HostValue& v);
int64_t AnswerLong(const HostValue& v);
std::string AnswerText(const HostValue& v);

}  // namespace engine::sdk
