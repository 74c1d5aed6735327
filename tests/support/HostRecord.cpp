/*
 * Turns the calls a scripted host has recorded into typed values a test can compare, in call
 * order. Each reader fetches the installed host, picks its calls by class and method name, and
 * unpacks the arguments by position. A wrong host or argument marks the running test as failed but
 * does not stop it, so the readers still return a result.
 */
#include "support/HostRecord.h"

#include <gtest/gtest.h>

#include "engine/sdk/Host.h"
#include "services/host/AndroidUtils.h"

namespace test {
namespace {

template <class T>
T Arg(const engine::sdk::HostCall& call, size_t i) {
    if (i < call.args.size()) {
        if (const T* v = std::get_if<T>(&call.args[i])) {
            return *v;
        }
    }
    ADD_FAILURE() << call.Describe() << ": argument " << i << " is not of the expected type";
    return T{};
}

}  // namespace

// The shared empty host gives the returned reference something valid to point at after the failure
// is reported.
engine::sdk::ScriptedHost& ScriptedHostNow() {
    static engine::sdk::ScriptedHost none;
    engine::sdk::ScriptedHost* host = engine::sdk::Host::As<engine::sdk::ScriptedHost>();
    if (host == nullptr) {
        ADD_FAILURE() << "no scripted host is installed";
        return none;
    }
    return *host;
}

std::vector<Vibration> HostVibrations() {
    std::vector<Vibration> out;
    for (const auto& c : ScriptedHostNow().CallsOf(services::AndroidUtils::kUtilsClass, "SetVibrator")) {
        // This check does not abort, so a malformed call still adds an entry, with zeros for the
        // arguments Arg could not read.
        EXPECT_TRUE(c.args.size() == 3 && std::holds_alternative<engine::sdk::Activity>(c.args[0]))
            << c.Describe();
        out.push_back({Arg<int64_t>(c, 1), Arg<int32_t>(c, 2)});
    }
    return out;
}

std::vector<float> HostBrightness() {
    std::vector<float> out;
    for (const auto& c :
         ScriptedHostNow().CallsOf(services::AndroidUtils::kPlayerClass, "SetScreenBrightness")) {
        out.push_back(Arg<float>(c, 0));
    }
    return out;
}

std::vector<bool> HostAdOpenCalls() {
    std::vector<bool> out;
    for (const auto& c : ScriptedHostNow().CallsOf(services::AndroidUtils::kAdsClass, "SetAdOpen")) {
        out.push_back(Arg<bool>(c, 0));
    }
    return out;
}

}  // namespace test
