#pragma once

#include <cstdint>
#include <vector>

#include "engine/sdk/ScriptedHost.h"

namespace test {

// What the game asked of the scripted host a harness installed, read as the
// phone's methods take it.
struct Vibration {
    int64_t milliseconds = 0;
    int32_t amplitude = 0;
};

// The installed scripted host; a failed test when another (or none) is installed.
engine::sdk::ScriptedHost& ScriptedHostNow();
// Every "zo.common.Utils"."SetVibrator"(activity, milliseconds, amplitude), in order.
std::vector<Vibration> HostVibrations();
// Every brightness the window was set to, in order.
std::vector<float> HostBrightness();
// Every "ZoUtils.AdsUtils"."SetAdOpen"(open), in order.
std::vector<bool> HostAdOpenCalls();

}  // namespace test
