/*
 * Collects facts about the app and device into one record, read by the first Current call and kept
 * until a reset. Callers get a reference to that record, so whatever they write into it is what
 * later callers see.
 */
#include "engine/app/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>

#include "engine/app/ResetRegistry.h"

#ifndef VOXA_VERSION
#define VOXA_VERSION "0.0"
#endif

namespace engine {
namespace {

std::optional<SystemInfo>& Held() {
    static std::optional<SystemInfo> held;
    return held;
}

// A file that cannot be opened gives an empty string, as an empty first line does.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

SystemInfo Read() {
    SystemInfo info;
    info.appVersion = VOXA_VERSION;
    std::array<char, 256> host{};
    // The last byte stays zero, so a name cut to fit the buffer still ends.
    if (gethostname(host.data(), host.size() - 1) == 0) {
        info.deviceName = host.data();
    }
    info.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // The DMI file is missing on some machines, and the model must not be empty.
    if (info.deviceModel.empty()) {
        info.deviceModel = "desktop";
    }
    utsname uts{};
    // On failure the field is left empty.
    if (uname(&uts) == 0) {
        info.operatingSystem = std::string(uts.sysname) + " " + uts.release;
    }
    info.graphicsDeviceName = "none";
    return info;
}

}  // namespace

SystemInfo& SystemInfo::Current() {
    auto& held = Held();
    if (!held) {
        held = Read();
    }
    return *held;
}

void SystemInfo::ResetForTests() {
    Held().reset();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::SystemInfo",
                                         &SystemInfo::ResetForTests};
}  // namespace

}  // namespace engine
