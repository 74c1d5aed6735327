#pragma once

#include <string>

namespace engine {

// What the platform tells about the app and the device it runs on, for the error
// log and the analytics events. Read from the system on first use; a test or the
// renderer (once it knows the GPU) may set any of it.
struct SystemInfo {
    // The app's version text ("0.1").
    std::string appVersion;
    // The device's own name (the host name on the desktop).
    std::string deviceName;
    // The maker's model name ("desktop" when the system does not say).
    std::string deviceModel;
    // The operating system and its version ("Linux 6.1.0").
    std::string operatingSystem;
    // The graphics device; "none" until the renderer reports it.
    std::string graphicsDeviceName;

    static SystemInfo& Current();
    static void ResetForTests();
};

}  // namespace engine
