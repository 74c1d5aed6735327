#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : uint8_t { Info, Warning, Error };

// The engine's log: every line goes to stderr (unless muted), to the log file when
// one is open, and to every subscribed hook (the remote error log subscribes).
class Log {
public:
    using Hook = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveHook. Hooks may be added or removed from inside a hook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // Opens (appends to) a log file; an empty path closes it. False when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void SetStderr(bool on);

    static const char* LevelName(LogLevel level);
    // Drops every hook and closes the file: a test starts clean.
    static void ResetForTests();
};

}  // namespace engine
