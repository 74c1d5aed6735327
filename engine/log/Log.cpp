#include "engine/log/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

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
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file != nullptr) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
    // A hook that logs would recurse without end; lines written from inside a hook
    // reach stderr and the file only.
    if (s.depth > 0) {
        return;
    }
    ++s.depth;
    for (size_t i = 0; i < s.hooks.size(); ++i) {
        Hook hook = s.hooks[i].hook;
        hook(level, text);
    }
    --s.depth;
}

int Log::AddHook(Hook hook) {
    LogState& s = State();
    int id = s.nextId++;
    s.hooks.push_back({id, std::move(hook)});
    return id;
}

void Log::RemoveHook(int id) {
    auto& hooks = State().hooks;
    std::erase_if(hooks, [id](const HookEntry& e) { return e.id == id; });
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

void Log::SetStderr(bool on) { State().toStderr = on; }

void Log::ResetForTests() {
    LogState& s = State();
    s.hooks.clear();
    OpenFile("");
}

}  // namespace engine
