/*
 * Turns engine log messages into uploads, gated by a version comparison. Awake loads the app's
 * version and the remembered store version, then subscribes a hook that passes each message to
 * HandleMessage; Start fetches the store page, whose version may raise LastVersion above
 * CurrentVersion and so stop further uploads. The versions, switches and last message are static,
 * shared by all instances, while the hook and the collected texts belong to one component.
 */
#include "services/net/LogCollect.h"

#include <charconv>

#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/app/SystemInfo.h"
#include "engine/assets/NumberText.h"
#include "engine/log/Log.h"
#include "engine/net/DownloadJson.h"
#include "engine/net/ServerSettings.h"
#include "engine/net/Url.h"
#include "engine/prefs/IPrefStore.h"
#include "services/host/SDKUtils.h"
#include "services/net/StorePage.h"

namespace services {
namespace {

constexpr std::string_view kLogPath = "index.php/index/Logs";
constexpr std::string_view kApkPrefix = "V3D-01/";

// Lines the graphics driver logs while the app goes to the background; they say
// nothing about the app.
constexpr std::string_view kIgnoredErrors[] = {"EGL_BAD_ALLOC", "EGL_BAD_NATIVE_WINDOW"};

// Exception and Assert have no engine level, so messages that come through the hook never carry
// them.
LogType TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Info:
            break;
    }
    return LogType::Log;
}

// "{0}" ... in format replaced by args in order.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        // Only a one-digit placeholder counts; other braces are copied as they are. A number with
        // no argument vanishes: "{2}" with two arguments adds nothing. Inserted text is not
        // scanned again, so a log message that itself contains "{0}" comes out unchanged.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(format[i + 1] - '0');
            if (n < args.size()) {
                out += *(args.begin() + n);
            }
            i += 3;
            continue;
        }
        out += format[i++];
    }
    return out;
}

std::string DeviceText() {
    const engine::SystemInfo& info = engine::SystemInfo::Current();
    return Fill("deviceName: {0}\ndeviceModel: {1}\noperatingSystem:{2}\ngraphicsDeviceName: {3}\n",
                {info.deviceName, info.deviceModel, info.operatingSystem, info.graphicsDeviceName});
}

// Empty until SDKUtils has set its bridge; GetLastVersion then skips the check.
std::string PackageName() {
    ISDKUtils* host = SDKUtils::inst();
    return host != nullptr ? host->PackageName : std::string();
}

}  // namespace

float LogCollect::CurrentVersion = 0.0f;
float LogCollect::LastVersion = 0.0f;
bool LogCollect::mIsCollcetLog = false;
bool LogCollect::mIsShowStackTrace = false;
std::string LogCollect::lastLogString;
std::string LogCollect::lastLogStackTrace;
LogType LogCollect::lastLogType = LogType::Log;
std::string LogCollect::tempLog;

float LogCollect::ParseVersion(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return engine::ParseReal<float>(text).value_or(0.0f);
}

LogCollect::~LogCollect() {
    Unhook();
}

// The remembered version is read before the hook is subscribed, so the very first message is
// already judged against it.
void LogCollect::Awake() {
    CurrentVersion = ParseVersion(engine::SystemInfo::Current().appVersion);
    engine::IPrefStore* store = core::PlayerPrefsMgr::Store();
    LastVersion = store != nullptr ? store->GetFloat(Key, 0.0f) : 0.0f;
    Initialize(true);
}

void LogCollect::Start() {
    GetLastVersion();
}

void LogCollect::OnDestroy() {
    Unhook();
}

void LogCollect::Unhook() {
    // 0 stands for no hook. OnDestroy and the destructor both come here, and clearing the id makes
    // the second call harmless. The hook captures this, so it must not outlive the component.
    if (hook_ != 0) {
        engine::Log::RemoveHook(hook_);
        hook_ = 0;
    }
}

void LogCollect::Initialize(bool bIsShowStackTrace) {
    mIsCollcetLog = true;
    mIsShowStackTrace = bIsShowStackTrace;
    // A repeated call changes the switches but keeps the one hook; a second would pass each
    // message on twice.
    if (hook_ == 0) {
        hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view text) {
            HandleMessage(text, {}, TypeOf(level));
        });
    }
}

// The hook stays subscribed either way; HandleMessage drops messages while this is off, without
// remembering them as the last one.
void LogCollect::SetIsOpenCollcetLog(bool bIsCollcetLog) {
    mIsCollcetLog = bIsCollcetLog;
}

void LogCollect::GetLastVersion() {
    const std::string& page = engine::ServerSettings::Current().storePage;
    const std::string package = PackageName();
    if (page.empty() || package.empty()) {
        engine::Log::Info(page.empty() ? "version check: no store page address set; skipped"
                                       : "version check: the host gave no package name; skipped");
        return;
    }
    // The callback captures nothing and works on static state, so the reply may arrive after this
    // component is gone.
    engine::DownloadJson::GetText(engine::Url::WithQuery(page, {{"id", package}, {"hl", "zh_HK"}}),
                                  [](const std::string& text) { TakeStorePage(text); });
}

bool LogCollect::TakeStorePage(std::string_view page) {
    if (page.empty()) {
        return false;
    }
    const std::optional<float> version = StorePage::FindVersion(page);
    if (!version) {
        engine::Log::Info("version check: the store page shows no version");
        return false;
    }
    LastVersion = *version;
    // Without a store the new version still holds for the rest of this run.
    if (engine::IPrefStore* store = core::PlayerPrefsMgr::Store()) {
        store->SetFloat(Key, LastVersion);
        store->Save();
    }
    return true;
}

// The message travels in the query as "log"; for app version 1.2 the "apkName" beside it is
// "V3D-01/1.2".
std::string LogCollect::UploadUrl(std::string_view message) {
    const std::string& server = engine::ServerSettings::Current().logServer;
    if (server.empty()) {
        return {};
    }
    return engine::Url::WithQuery(
        engine::Url::Join(server, kLogPath),
        {{"log", std::string(message)},
         {"apkName", std::string(kApkPrefix) + engine::SystemInfo::Current().appVersion}});
}

void LogCollect::HandleMessage(std::string_view logString, std::string_view logStackTrace, LogType logType) {
    // With 1.3 on the store and 1.2 installed everything is dropped here; equal versions still
    // upload.
    if (LastVersion > CurrentVersion || !mIsCollcetLog || (logString.empty() && logStackTrace.empty())) {
        return;
    }
    // Only the message just before is compared: errors A, A, B, A upload as A, B, A. Messages of
    // other types are remembered too, so a warning between two identical errors lets the second
    // one through.
    if (logString == lastLogString && logStackTrace == lastLogStackTrace && logType == lastLogType) {
        return;
    }
    lastLogString = logString;
    lastLogStackTrace = logStackTrace;
    lastLogType = logType;
    const std::string_view trace = mIsShowStackTrace ? logStackTrace : std::string_view{};
    if (logType == LogType::Exception) {
        tempLog = Fill("device: {0}\nException: {1}\nstack trace: {2}", {DeviceText(), logString, trace});
    } else if (logType == LogType::Error) {
        for (std::string_view ignored : kIgnoredErrors) {
            // An ignored error has already replaced the last message, but it leaves tempLog and
            // the collected list alone.
            if (logString.find(ignored) != std::string_view::npos) {
                return;
            }
        }
        tempLog = Fill("{0}\n Error:{1}\nstack trace: {2}", {DeviceText(), logString, trace});
    } else {
        return;
    }
    // Keeps the bare message, not the formatted text, and does so before the address is checked,
    // so the list grows even when no log server is set.
    collected_.emplace_back(logString);
    const std::string url = UploadUrl(tempLog);
    if (url.empty()) {
        return;
    }
    engine::DownloadJson::GetText(url, [](const std::string&) {});
}

// Resets the static state only; an instance keeps its hook and its collected texts.
void LogCollect::ResetForTests() {
    CurrentVersion = 0.0f;
    LastVersion = 0.0f;
    mIsCollcetLog = false;
    mIsShowStackTrace = false;
    lastLogString.clear();
    lastLogStackTrace.clear();
    lastLogType = LogType::Log;
    tempLog.clear();
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Services, "services::LogCollect",
                                                 &LogCollect::ResetForTests};
}  // namespace

}  // namespace services
