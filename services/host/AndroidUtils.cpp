/*
 * Turns the bridge's operations into calls of static host methods by class and method name, nearly
 * all through Call. Operations with a result ask for a typed answer and unpack it at once. Fit,
 * GetOSVersion and GetPackageName return nothing; their answers arrive later as messages handled
 * in ISDKUtils. SetAbOpen loads the launch count that ShowOpenAd tests, so it has to run first.
 */
#include "services/host/AndroidUtils.h"

#include <limits>
#include <utility>
#include <vector>

#include "core/data/Localization.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/ui/MText.h"
#include "engine/log/Log.h"
#include "engine/sdk/Host.h"

namespace services {
namespace {

using engine::sdk::Activity;
using engine::sdk::HostAnswer;
using engine::sdk::HostArg;

// The badge notification's texts, by key.
constexpr const char* kBadgeTitleKey = "{0}惊喜{1}";
constexpr const char* kBadgeBodyKey = "{0}你可以领取{1}个奖励{2}";
// The first OS version whose launcher shows badges from a notification.
constexpr int32_t kBadgeVersion = 24;

// Fills {0}, {1} and so on from args, in order. A key without a text serves as its own pattern,
// which works because the badge keys carry the placeholders themselves.
std::string Localized(const char* key, std::vector<std::string> args) {
    std::optional<std::string> pattern = core::Localization::Get(key);
    return core::FormatText(pattern.value_or(key), args);
}

}  // namespace

// The names are plain strings the compiler cannot check, and args must stand in the order the host
// method takes them. Without an explicit answer type the call is Void and its result is ignored.
engine::sdk::HostValue AndroidUtils::Call(const char* className, const char* method,
                                          std::vector<HostArg> args, HostAnswer answer) {
    return engine::sdk::Host::Channel().Call({className, method, std::move(args), answer});
}

void AndroidUtils::Clipboard(const std::string& title, const std::string& context) {
    Call(kAdsClass, "copyTextToClipboard", {Activity{}, title, context});
}

void AndroidUtils::JumpAppStore() {
    Call(kAdsClass, "JumpAppStore", {Activity{}});
}

void AndroidUtils::SendEmail(const std::string& email, const std::string& title, const std::string& content,
                             const std::string& error) {
    Call(kAdsClass, "SendEmail", {Activity{}, email, title, content, error});
}

void AndroidUtils::Fit() {
    Call(kNotchClass, "GetHeight", {Activity{}});
}

void AndroidUtils::Init() {
    // A failure is only logged, so the start-up goes on.
    if (!engine::sdk::Host::Channel().Init()) {
        engine::Log::Error("AndroidUtils: the host is not reachable; its calls answer neutrally");
    }
}

std::string AndroidUtils::GetCountryCode() {
    return engine::sdk::AnswerText(Call(kUtilsClass, "GetCountryCode", {Activity{}}, HostAnswer::Text));
}

std::string AndroidUtils::RequestSign() {
    return engine::sdk::AnswerText(Call(kAdsClass, "GetUmengInfo", {Activity{}}, HostAnswer::Text));
}

// The version ends up in VersionNum, which SetBadger compares with kBadgeVersion.
void AndroidUtils::GetOSVersion() {
    Call(kUtilsClass, "GetAndroidVersion", {});
}

void AndroidUtils::SetVibrator(int64_t milliseconds, int32_t amplitude) {
    Call(kUtilsClass, "SetVibrator", {Activity{}, milliseconds, amplitude});
}

void AndroidUtils::SetApplicationBrightnessTo(float value) {
    Call(kPlayerClass, "SetScreenBrightness", {value});
}

void AndroidUtils::SetBadger(int32_t num) {
    // A repeat of the last number returns before any text is built or the host is called.
    if (num == lastBadgeNum) {
        return;
    }
    lastBadgeNum = num;
    std::string title = Localized(kBadgeTitleKey, {"👉👉", "💡💡"});
    // With num 5 and no translation, the key becomes "👉👉你可以领取5个奖励🎁🎁🎁🎁🎁🎁".
    std::string body = Localized(kBadgeBodyKey, {"👉👉", std::to_string(num), "🎁🎁🎁🎁🎁🎁"});
    if (VersionNum >= kBadgeVersion) {
        Call(kUtilsClass, "SetBadger", {Activity{}, num, title, body});
    }
}

void AndroidUtils::SetAbOpen(bool open) {
    // Reads the stored count first, so it carries on from earlier launches whatever the member
    // held.
    FreeOpenNum = core::PlayerPrefsMgr::GetInt(kOpenScreenKey, 0);
    if (open) {
        // Stops at the largest int32_t, because one more step would be signed overflow.
        if (FreeOpenNum < std::numeric_limits<int32_t>::max()) {
            ++FreeOpenNum;
        }
        core::PlayerPrefsMgr::SetInt(kOpenScreenKey, FreeOpenNum);
    }
    // With FreeOpenMax 3 and a stored 2, this launch stores 3 and sends false; the next one stores
    // 4 and sends true. A call with open false sends false and leaves the store as it was.
    Call(kAdsClass, "SetAdOpen", {FreeOpenNum > FreeOpenMax && open});
}

void AndroidUtils::JumpAppStoreUrl(const std::string& url) {
    Call(kAdsClass, "JumpAppStoreURL", {Activity{}, url});
}

void AndroidUtils::GetPackageName() {
    // Emptied before the request, so an old name cannot be taken for the new answer.
    PackageName.clear();
    Call(kUtilsClass, "GetPackageName", {Activity{}});
}

std::string AndroidUtils::GetDeviceID() {
    return engine::sdk::AnswerText(Call(kAdsClass, "GetDeviceID", {Activity{}}, HostAnswer::Text));
}

void AndroidUtils::JumpYoutubeURL(const std::string& id) {
    Call(kAdsClass, "JumpYoutubeURL", {Activity{}, id});
}

void AndroidUtils::ShowOpenAd() {
    // Before SetAbOpen has run the count is 0, so nothing is shown.
    if (FreeOpenNum > FreeOpenMax) {
        Call(kAdsClass, "ShowOpenAd", {Activity{}});
    }
}

void AndroidUtils::ReLoadOpenAds() {
    Call(kAdsClass, "ReLoadOpenAds", {Activity{}});
}

bool AndroidUtils::IsOpenAdAvailable() {
    return engine::sdk::AnswerBool(Call(kAdsClass, "IsOpenAdAvailable", {}, HostAnswer::Bool));
}

std::string AndroidUtils::GetPkgName() {
    return engine::sdk::AnswerText(Call(kAdsClass, "GetPkgName", {Activity{}}, HostAnswer::Text));
}

bool AndroidUtils::CheckAppInstalled(const std::string& pkgName) {
    return engine::sdk::AnswerBool(
        Call(kUtilsClass, "CheckAppInstalled", {Activity{}, pkgName}, HostAnswer::Bool));
}

int64_t AndroidUtils::GetFreeDiskSpace() {
    return engine::sdk::AnswerLong(Call(kUtilsClass, "GetFreeDiskSpace", {}, HostAnswer::Long));
}

void AndroidUtils::OpenURL(const std::string& url) {
    Call(kPlayerClass, "OpenURL", {url});
}

// Asks the channel directly, with no host class or method name involved.
std::string AndroidUtils::DeviceModel() const {
    return engine::sdk::Host::Channel().DeviceModel();
}

}  // namespace services
