#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/IHostChannel.h"

namespace engine::sdk {

// What the desktop host answers with; the program fills it at start.
struct DesktopHostSettings {
    // The app's package name and the OS version the host reports (from the build).
    std::string packageName;
    int32_t osVersion = -1;
    // The notch height the notch library reports as "0|0|N"; none leaves the
    // request unanswered.
    std::optional<int32_t> fitHeight;
    // The analytics start-up text; empty on the desktop unless set.
    std::string analyticsStart;
    // The apps that count as installed (package names).
    std::vector<std::string> installedApps;
    // Where the app-store page and a video channel are: "{0}" is the package name or id.
    std::string storePage = "https://voxa3d.example.com/store?id={0}";
    std::string videoChannel = "https://voxa3d.example.com/channel/{0}";
    std::string deviceModel = "Desktop";
    // Opens an address in the desktop's opener; none uses xdg-open.
    std::function<void(const std::string& url)> openUrl;
    // Puts text on the clipboard (true when it did); none uses SDL's clipboard.
    std::function<bool(const std::string& text)> copyText;
};

// The host of the desktop build: it answers every host call a desktop can for real
// (clipboard, links opened by the desktop's opener, free disk space of the data
// folder, a device id made once and kept in the data folder, installed-app checks
// from the settings, OS version and package name) and logs what only a phone can
// do (vibration, brightness, badge, open-app ads). It answers the ads' consent
// request at once: the desktop's house ads are not personalised.
class DesktopHost : public IHostChannel {
public:
    // The answer to the ads' consent request, posted to "main" as "OkBack".
    static constexpr const char* kDesktopConsent = "NON_PERSONALIZED";

    explicit DesktopHost(DesktopHostSettings settings);

    HostValue Call(const HostCall& call) override;
    std::string DeviceModel() override { return settings_.deviceModel; }

    // "mailto:" with the subject and body percent-encoded.
    static std::string MailTo(const std::string& email, const std::string& subject, const std::string& body);
    // Every byte outside the unreserved set of an address as %XX.
    static std::string PercentEncode(const std::string& text);

private:
    void Open(const std::string& url);
    std::string DeviceId();

    DesktopHostSettings settings_;
    std::string deviceId_;
};

}  // namespace engine::sdk
