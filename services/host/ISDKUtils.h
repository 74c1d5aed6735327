#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace services {

// The bridge to the app's host side (the phone's activity; the desktop shell or a
// scripted host here). The operations are in the order the host side knows them;
// each has a neutral default. The host answers later by calling methods by name on
// the root object "main": GetFitHeight, ResultOsVersion, LoadPkgName.
class ISDKUtils : public engine::Component {
public:
    // The screen set-up (GameMain) has been started.
    bool isInitScreen = false;
    // The host's OS version (API level); -1 until the host reports it.
    int32_t VersionNum = -1;  // NOLINT(readability-identifier-naming)
    // The app's package name once the host reported it.
    std::string PackageName;  // NOLINT(readability-identifier-naming)

    // Copies context to the clipboard; title labels the clip.
    virtual void Clipboard(const std::string& /*title*/, const std::string& /*context*/) {}
    // Opens the app's page in the app store.
    virtual void JumpAppStore() {}
    // Opens a mail to email; error is what the host shows when no mail app exists.
    virtual void SendEmail(const std::string& /*email*/, const std::string& /*title*/,
                           const std::string& /*content*/, const std::string& /*error*/) {}
    // Asks the host for the notch (fit) height; the answer comes through GetFitHeight.
    virtual void Fit() {}
    // Takes what the host calls need.
    virtual void Init() {}
    virtual std::string GetCountryCode() { return {}; }
    // The analytics start-up text.
    virtual std::string RequestSign() { return {}; }
    // Asks the host for its OS version; the answer comes through ResultOsVersion.
    virtual void GetOSVersion() {}
    // Vibrates the device for milliseconds at amplitude (1 to 255).
    virtual void SetVibrator(int64_t /*milliseconds*/, int32_t /*amplitude*/) {}
    // Brightness of the app's window, 0 to 1; -1 returns to the system setting.
    virtual void SetApplicationBrightnessTo(float /*value*/) {}
    // The launcher badge, with a notification that tells how many rewards wait.
    virtual void SetBadger(int32_t /*num*/) {}
    // Counts this launch for the open-app ads (the splash calls it with true at
    // every launch); the host is told whether they may show.
    virtual void SetAbOpen(bool /*open*/) {}
    virtual void JumpAppStoreUrl(const std::string& /*url*/) {}
    // Clears PackageName and asks the host for it; the answer comes through LoadPkgName.
    virtual void GetPackageName() {}
    virtual std::string GetDeviceID() { return {}; }
    // Opens the video channel id.
    virtual void JumpYoutubeURL(const std::string& /*id*/) {}
    virtual void ShowOpenAd() {}
    virtual void ReLoadOpenAds() {}
    virtual bool IsOpenAdAvailable() { return false; }
    // The app's package name, asked now.
    virtual std::string GetPkgName() { return {}; }
    virtual bool CheckAppInstalled(const std::string& /*pkgName*/) { return false; }
    // Free bytes where the app keeps its data.
    virtual int64_t GetFreeDiskSpace() { return 0; }
    // Opens an address in the system browser.
    virtual void OpenURL(const std::string& /*url*/) {}
    // The device's model name as the phone reports it ("HUAWEI JNY-LX1").
    virtual std::string DeviceModel() const { return {}; }
    // The first analytics SDK's start-up text, "x|app key|channel"; empty when the
    // host has none.
    virtual std::string RequestSign() const { return {}; }

    // Host callback: "a|b|fit". Logs it, reads the third field as the fit height
    // (0 when it is missing or not an integer, logged) and starts the screen set-up.
    void GetFitHeight(std::string_view text);
    // Builds (screen width, screen height, fit) and calls GameMain by name on
    // "main". Only the first call does anything.
    void InitScreen(int32_t fit);
    // Host callback: the OS version as a whole integer; anything else is logged and
    // leaves VersionNum as it was.
    void ResultOsVersion(std::string_view version);
    // Host callback: the package name; an empty one is logged and changes nothing.
    void LoadPkgName(std::string_view key);

    // The third "|" field, trimmed, as a whole integer; 0 otherwise.
    static int32_t ParseFitHeight(std::string_view text);

    void Awake() override;
};

}  // namespace services
