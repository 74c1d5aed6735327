/*
 * Answers host calls by method name on a desktop. Call walks a chain of known names and returns a
 * value, carries out the action itself, or sends the answer later through Host::Post to the object
 * "main". The link, store, video and mail requests all end in Open, which uses the opener from the
 * settings or else starts xdg-open as a child process. The device id is read or made on first
 * request and then held in memory.
 */
#include "engine/sdk/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/sdk/Host.h"

extern char** environ;

namespace engine::sdk {
namespace {

constexpr const char* kDeviceIdFile = "device-id";

// A missing argument and one of another type both read as empty text, so the branches of Call need
// no checks. The result refers into the call or to the static string, so it must not outlive the
// call.
const std::string& TextArg(const HostCall& call, size_t i) {
    static const std::string empty;
    if (i < call.args.size()) {
        if (const auto* s = std::get_if<std::string>(&call.args[i])) {
            return *s;
        }
    }
    return empty;
}

// The type must match exactly: an int32_t argument asked for as int64_t gives 0, not a widened
// value.
template <class T>
T ValueArg(const HostCall& call, size_t i) {
    if (i < call.args.size()) {
        if (const auto* v = std::get_if<T>(&call.args[i])) {
            return *v;
        }
    }
    return T{};
}

// Replaces the first "{0}" only; a pattern without one comes back unchanged, and the value is not
// searched again.
std::string Fill(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    size_t at = out.find("{0}");
    if (at != std::string::npos) {
        out.replace(at, 3, value);
    }
    return out;
}

// The openers started so far that have not been reaped.
std::vector<pid_t>& Openers() {
    static std::vector<pid_t> pids;
    return pids;
}

// An opener hands the address to the desktop and ends; the ended ones are reaped
// without waiting for the others.
void ReapOpeners() {
    // With WNOHANG, waitpid gives 0 while the child still runs, the pid once it has ended and -1
    // on an error. Only the running ones stay in the list, so a pid is not waited for twice.
    std::erase_if(Openers(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SpawnOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // The browser starts no programs: its shell gives an opener of its own.
    Log::Warning("host: no opener for " + url);
    return;
#endif
    ReapOpeners();
    // No shell: the address is one argument of the opener.
    std::string program = "xdg-open";
    // The argument list must end in a null pointer, and its strings must live until posix_spawnp
    // returns, which is why the program name is held in a local.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("host: cannot start xdg-open for " + url);
        return;
    }
    // The pid is kept because an ended child stays a zombie until it is waited for; the next
    // SpawnOpener does that.
    Openers().push_back(pid);
}

// Accepts exactly what DeviceId writes: 32 lowercase digits. An uppercase id or one with a
// trailing carriage return fails, and DeviceId then makes a new one.
bool IsHex32(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The first variable that is set and not empty decides, even when it names no country: LC_ALL=C
// gives an empty text although LANG may be en_US.UTF-8.
std::string CountryFromLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == '\0') {
            continue;
        }
        std::string text = v;
        size_t us = text.find('_');
        // Two characters must follow the underscore. In "en_US" it stands at 2 and the size is 5,
        // so 2 + 3 just fits and the result is "US".
        if (us == std::string::npos || us + 3 > text.size()) {
            return {};
        }
        return text.substr(us + 1, 2);
    }
    return {};
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {}

std::string DesktopHost::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned so that c >> 4 stays within 0 to 15 as an index into hex. A
    // space becomes %20, and the two UTF-8 bytes of "é" become %C3%A9.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The address is encoded too, so its "@" becomes %40 and no "&" or "?" in a part can start a new
// field.
std::string DesktopHost::MailTo(const std::string& email, const std::string& subject,
                                const std::string& body) {
    return "mailto:" + PercentEncode(email) + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

void DesktopHost::Open(const std::string& url) {
    Log::Info("host: open " + url);
    if (settings_.openUrl) {
        settings_.openUrl(url);
    } else {
        SpawnOpener(url);
    }
}

// Looks in memory first, then in the data folder, and makes a new id only when neither has a valid
// one. A failed write costs just the keeping: the id in memory serves until the host is destroyed.
std::string DesktopHost::DeviceId() {
    if (!deviceId_.empty()) {
        return deviceId_;
    }
    std::filesystem::path file = std::filesystem::path(DataFolder::Path()) / kDeviceIdFile;
    {
        std::ifstream in(file);
        std::string kept;
        if (in && std::getline(in, kept) && IsHex32(kept)) {
            deviceId_ = kept;
            return deviceId_;
        }
    }
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += "0123456789abcdef"[device() % 16];
    }
    deviceId_ = id;
    std::ofstream out(file, std::ios::trunc);
    if (out) {
        out << id << '\n';
    }
    if (!out) {
        Log::Warning("host: cannot keep the device id in " + file.string() + "; it lasts this run only");
    }
    return deviceId_;
}

// Arguments are read by fixed position, and the positions differ between methods: OpenURL has its
// address at 0, JumpAppStoreURL at 1. A branch that returns no value falls through to the neutral
// one at the end.
HostValue DesktopHost::Call(const HostCall& call) {
    const std::string& m = call.method;
    if (m == "copyTextToClipboard") {
        const std::string text = TextArg(call, 2);
        // The copier from the settings reports success as true, SDL as 0, so the two tests are
        // opposite.
        if (settings_.copyText ? !settings_.copyText(text) : SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Warning(std::string("host: clipboard not available: ") +
                         (settings_.copyText ? "the page refused it" : SDL_GetError()));
        } else {
            Log::Info("host: copied \"" + TextArg(call, 2) + "\" to the clipboard");
        }
    } else if (m == "JumpAppStore") {
        Open(Fill(settings_.storePage, settings_.packageName));
    } else if (m == "OpenURL") {
        Open(TextArg(call, 0));
    } else if (m == "JumpAppStoreURL") {
        Open(TextArg(call, 1));
    } else if (m == "JumpYoutubeURL") {
        Open(Fill(settings_.videoChannel, TextArg(call, 1)));
    } else if (m == "SendEmail") {
        Open(MailTo(TextArg(call, 1), TextArg(call, 2), TextArg(call, 3)));
    } else if (m == "GetHeight") {
        if (settings_.fitHeight) {
            Host::Post("main", "GetFitHeight", "0|0|" + std::to_string(*settings_.fitHeight));
        }
    } else if (m == "GetAndroidVersion") {
        if (settings_.osVersion >= 0) {
            Host::Post("main", "ResultOsVersion", std::to_string(settings_.osVersion));
        }
    } else if (m == "GetPackageName") {
        Host::Post("main", "LoadPkgName", settings_.packageName);
    } else if (m == "GetPkgName") {
        return settings_.packageName;
    } else if (m == "GetCountryCode") {
        return CountryFromLocale();
    } else if (m == "GetUmengInfo") {
        return settings_.analyticsStart;
    } else if (m == "GetDeviceID") {
        return DeviceId();
    } else if (m == "CheckAppInstalled") {
        const std::string& pkg = TextArg(call, 1);
        return std::find(settings_.installedApps.begin(), settings_.installedApps.end(), pkg) !=
               settings_.installedApps.end();
    } else if (m == "GetFreeDiskSpace") {
        std::error_code ec;
        std::filesystem::space_info space = std::filesystem::space(DataFolder::Path(), ec);
        if (ec) {
            Log::Warning("host: free disk space of " + DataFolder::Path() + " unknown: " + ec.message());
            return int64_t{0};
        }
        // The free space is unsigned; capping it at INT64_MAX keeps the cast from turning a huge
        // value negative.
        return static_cast<int64_t>(std::min<uintmax_t>(space.available, INT64_MAX));
    } else if (m == "IsOpenAdAvailable") {
        return false;
    } else if (m == "SetVibrator") {
        Log::Info("host: vibrate " + std::to_string(ValueArg<int64_t>(call, 1)) + " ms at amplitude " +
                  std::to_string(ValueArg<int32_t>(call, 2)));
    } else if (m == "RequestConsentInfoUpdate") {
        // The desktop's ads are the game's own house ads: nothing about the player
        // goes into them, so the answer is always the non-personalised one.
        Log::Info("host: the desktop answers the consent request with " + std::string(kDesktopConsent));
        Host::Post("main", "OkBack", kDesktopConsent);
    } else if (m == "SetScreenBrightness" || m == "SetBadger" || m == "SetAdOpen" || m == "ShowOpenAd" ||
               m == "ReLoadOpenAds") {
        Log::Info("host: only a phone does " + call.Describe());
    } else {
        Log::Error("host: the desktop has no " + call.Describe());
    }
    // Reached after actions, posted answers and unknown methods alike, so the caller gets a value
    // of the kind it asked for.
    return NeutralValue(call.answer);
}

}  // namespace engine::sdk
