#pragma once

#include <cstdint>
#include <string>

#include "engine/sdk/HostCall.h"
#include "services/host/ISDKUtils.h"

namespace services {

// The bridge of this build: every operation is a call of a static method of the
// host's classes by name, through the host channel the program chose at start (the
// phone's JNI host, the desktop host, a scripted one in tests).
class AndroidUtils : public ISDKUtils {
public:
    // The host classes the app's makers wrote, and the notch-detection library.
    static constexpr const char* kUtilsClass = "zo.common.Utils";
    static constexpr const char* kAdsClass = "ZoUtils.AdsUtils";
    static constexpr const char* kNotchClass = "zo.notch.NotchTools";
    // The engine's own host-player class (the brightness runs on the host's UI thread
    // there, and it opens pages in the browser).
    static constexpr const char* kPlayerClass = "voxa.engine.HostPlayer";
    // The stored count of launches.
    static constexpr const char* kOpenScreenKey = "OpenScreenNum";

    // Launches counted so far (read from the store by SetAbOpen).
    int32_t FreeOpenNum = 0;  // NOLINT(readability-identifier-naming)
    // Launches without open-app ads.
    int32_t FreeOpenMax = 3;  // NOLINT(readability-identifier-naming)
    // The last badge number sent.
    int32_t lastBadgeNum = 0;

    void Clipboard(const std::string& title, const std::string& context) override;
    void JumpAppStore() override;
    void SendEmail(const std::string& email, const std::string& title, const std::string& content,
                   const std::string& error) override;
    void Fit() override;
    void Init() override;
    std::string GetCountryCode() override;
    std::string RequestSign() override;
    void GetOSVersion() override;
    void SetVibrator(int64_t milliseconds, int32_t amplitude) override;
    void SetApplicationBrightnessTo(float value) override;
    void SetBadger(int32_t num) override;
    void SetAbOpen(bool open) override;
    void JumpAppStoreUrl(const std::string& url) override;
    void GetPackageName() override;
    std::string GetDeviceID() override;
    void JumpYoutubeURL(const std::string& id) override;
    void ShowOpenAd() override;
    void ReLoadOpenAds() override;
    bool IsOpenAdAvailable() override;
    std::string GetPkgName() override;
    bool CheckAppInstalled(const std::string& pkgName) override;
    int64_t GetFreeDiskSpace() override;
    void OpenURL(const std::string& url) override;
    std::string DeviceModel() const override;

private:
    static engine::sdk::HostValue Call(const char* className, const char* method,
                                       std::vector<engine::sdk::HostArg> args,
                                       engine::sdk::HostAnswer answer = engine::sdk::HostAnswer::Void);
};

}  // namespace services
