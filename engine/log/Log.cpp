#include "engine/log/Log.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/app/ResetRegistry.h"

namespace engine {
namespace {

struct HookEntry {
    int id;
    Log::Hook hook;
};

struct LogState {
    std::vector<HookEntry> hooks;
    int nextId = 1;
    FILE* file = nullptr;
    bool toStderr = true;
    int depth = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file != nullptr) {
        // The file outlives a run: its lines say when they were written (local time).
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelName(level), static_cast<int>(text.size()),
                     text.data());
        std::fflush(s.file);
    }
    // A hook that logs would recurse without end; lines written from inside a hook
    // reach stderr and the file only.
    if (s.depth > 0) {
        return;
    }
    ++s.depth;
    for (size_t i = 0; i < s.hooks.size(); ++i) {
        if (s.hooks[i].id == 0) {
            continue;
        }
        Hook hook = s.hooks[i].hook;
        hook(level, text);
    }
    --s.depth;
    // Hooks removed while lines were handed out are only marked then: erasing at
    // once would shift the next hook under the walk and skip it.
    std::erase_if(s.hooks, [](const HookEntry& e) { return e.id == 0; });
}

int Log::AddHook(Hook hook) {
    LogState& s = State();
    int id = s.nextId++;
    s.hooks.push_back({id, std::move(hook)});
    return id;
}

void Log::RemoveHook(int id) {
    LogState& s = State();
    for (HookEntry& e : s.hooks) {
        if (e.id == id && id != 0) {
            e.id = 0;
        }
    }
    if (s.depth == 0) {
        std::erase_if(s.hooks, [](const HookEntry& e) { return e.id == 0; });
    }
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetStderr(bool on) {
    State().toStderr = on;
}

void Log::ResetForTests() {
    LogState& s = State();
    s.hooks.clear();
    OpenFile("");
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kLog, "engine::Log",
                                         &Log::ResetForTests};
}  // namespace

}  // namespace engine
