/*
 * Decides where persistent data lives and creates that folder on request. One optional string
 * holds the choice: SetPath fills it directly, otherwise the first Path call fills it from
 * DefaultPath. Ensure goes through Path, so a folder set by the shell has to be set before it.
 */
#include "engine/app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::optional<std::string>& Chosen() {
    static std::optional<std::string> chosen;
    return chosen;
}

}  // namespace

std::string DataFolder::DefaultPath() {
    namespace fs = std::filesystem;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return (fs::path(xdg) / "voxa3d").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "voxa3d").string();
    }
    // With neither variable usable the folder is relative to the working directory.
    return "voxa3d-data";
}

const std::string& DataFolder::Path() {
    auto& chosen = Chosen();
    // The environment is read once; later changes to it have no effect until a reset.
    if (!chosen) {
        chosen = DefaultPath();
    }
    return *chosen;
}

void DataFolder::SetPath(std::string path) {
    Chosen() = std::move(path);
}

bool DataFolder::Ensure() {
    std::error_code ec;
    std::filesystem::create_directories(Path(), ec);
    // create_directories also returns false for a folder that already exists, so only the error
    // code tells a failure.
    if (ec) {
        Log::Error("data folder " + Path() + " cannot be created: " + ec.message());
        return false;
    }
    return true;
}

void DataFolder::ResetForTests() {
    Chosen().reset();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, "engine::DataFolder",
                                         &DataFolder::ResetForTests};
}  // namespace

}  // namespace engine
