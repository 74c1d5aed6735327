#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace services {

// The bridge to the app's host side (the phone's activity, the desktop shell
// here). The host answers later by calling methods by name on the root object
// "main": GetFitHeight, ResultOsVersion, LoadPkgName.
class ISDKUtils : public engine::Component {
public:
    // The screen set-up (GameMain) has been started.
    bool isInitScreen = false;
    // The host's OS version (API level); -1 until the host reports it.
    int32_t VersionNum = -1;
    std::string PackageName;

    virtual void Init() {}
    // Asks the host for the notch (fit) height; the answer comes through GetFitHeight.
    virtual void Fit() {}
    // Asks the host for its OS version; the answer comes through ResultOsVersion.
    virtual void GetOSVersion() {}
    // Vibrates the device for milliseconds at amplitude (1 to 255).
    virtual void SetVibrator(int64_t /*milliseconds*/, int32_t /*amplitude*/) {}
    // Brightness of the app's window, 0 to 1; -1 returns to the system setting.
    virtual void SetApplicationBrightnessTo(float /*value*/) {}
    // The device's model name as the phone reports it ("HUAWEI JNY-LX1").
    virtual std::string DeviceModel() const { return {}; }
    // Counts this launch for the open-app ads (the splash calls it with true at
    // every launch); the host is told whether they may show.
    virtual void SetAbOpen(bool /*open*/) {}
    // The first analytics SDK's start-up text, "x|app key|channel"; empty when the
    // host has none.
    virtual std::string RequestSign() const { return {}; }

    // Host callback: "a|b|fit". Logs it, reads the third field as the fit height
    // (0 when it is missing or not an integer) and starts the screen set-up.
    void GetFitHeight(std::string_view text);
    // Builds (screen width, screen height, fit) and calls GameMain by name on
    // "main". Only the first call does anything.
    void InitScreen(int32_t fit);
    // Host callbacks.
    void ResultOsVersion(std::string_view version);
    void LoadPkgName(std::string_view key);

    // The third "|" field, trimmed, as a whole integer; 0 otherwise.
    static int32_t ParseFitHeight(std::string_view text);

    void Awake() override;
};

}  // namespace services
