#include "services/net/LogCollect.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace services {

LogCollect::~LogCollect() {
    Unhook();
}

void LogCollect::Awake() {
    hook_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error) {
            return;
        }
        if (std::find(collected_.begin(), collected_.end(), text) == collected_.end()) {
            collected_.emplace_back(text);
        }
    });
}

void LogCollect::OnDestroy() {
    Unhook();
}

void LogCollect::Unhook() {
    if (hook_ != 0) {
        engine::Log::RemoveHook(hook_);
        hook_ = 0;
    }
}

}  // namespace services
