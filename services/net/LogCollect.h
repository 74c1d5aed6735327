#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace services {

// The kinds of log message the error log tells apart. The engine's log gives
// Error, Warning and Log; Exception and Assert come from the platforms that have them.
enum class LogType : uint8_t { Error, Assert, Warning, Log, Exception };

// Sends every error the engine logs to the maker's log server, once for each run
// of identical messages, unless the app store already offers a newer version of
// the app (the version found there is kept in the preferences, so an outdated
// install stays quiet from its next start even without a network).
class LogCollect : public engine::Component {
public:
    // The preference key of the store version.
    static constexpr const char* Key = "_LastVersion";
    // The app's own version, and the newest seen on the store page; 0 when unknown.
    static float CurrentVersion;
    static float LastVersion;
    static bool mIsCollcetLog;      // NOLINT(readability-identifier-naming)
    static bool mIsShowStackTrace;  // NOLINT(readability-identifier-naming)
    static std::string lastLogString;
    static std::string lastLogStackTrace;
    static LogType lastLogType;
    static std::string tempLog;

    ~LogCollect() override;

    // Uploading on, stack traces as asked, the log hook subscribed.
    void Initialize(bool bIsShowStackTrace);
    static void SetIsOpenCollcetLog(bool bIsCollcetLog);
    // Fetches the store page and keeps the version it gives.
    static void GetLastVersion();
    // The log hook: formats an error or exception and uploads it.
    void HandleMessage(std::string_view logString, std::string_view logStackTrace, LogType logType);

    // Reads the store page's version into LastVersion and the preferences; a page
    // without one changes nothing. False when the page gave none.
    static bool TakeStorePage(std::string_view page);
    // The upload address for message, or empty when no log server is set.
    static std::string UploadUrl(std::string_view message);
    // A version text as a decimal number ("1.10" is 1.1); 0 when it is not one.
    static float ParseVersion(std::string_view text);

    // The log texts handed to the upload this run, in order.
    const std::vector<std::string>& Collected() const { return collected_; }

    // The version fields from the app and the preferences; the hook subscribed.
    void Awake() override;
    // The store-page check (the download component is there by now).
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    void Unhook();

    int hook_ = 0;
    std::vector<std::string> collected_;
};

}  // namespace services
