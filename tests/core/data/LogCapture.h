/*
 * Registers a hook with the engine log on construction, sorts incoming lines into errors and
 * everything else, and removes the hook on destruction, so a test can check what was logged in
 * between.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddHook([this](engine::LogLevel level, std::string_view text) {
            (level == engine::LogLevel::Error ? errors : others).emplace_back(text);
        });
    }
    ~LogCapture() { engine::Log::RemoveHook(id_); }
    // The hook holds this object's address, so a copy would get no lines of its own and would
    // remove the same id twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool HasError(const std::string& text) const {
        for (const auto& e : errors) {
            if (e == text) {
                return true;
            }
        }
        return false;
    }
    bool HasErrorStartingWith(const std::string& prefix) const {
        for (const auto& e : errors) {
            if (e.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    int id_ = 0;
};

}  // namespace test
