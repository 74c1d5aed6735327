#include "engine/assets/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct AssetState {
    std::string root;
    std::map<std::string, std::string, std::less<>> memory;
};

std::string DefaultRoot() {
    if (const char* env = std::getenv("VOXA_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    std::error_code ec;
    if (fs::is_directory("assets/cfg", ec)) {
        return "assets";
    }
#ifdef VOXA_DEFAULT_ASSETS
    return VOXA_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

AssetState& State() {
    static AssetState state{DefaultRoot(), {}};
    return state;
}

constexpr const char* kExtensions[] = {"", ".txt", ".tsv", ".json", ".ui.json", ".png", ".wav", ".ogg", ".obj"};

// A resource path names something inside the assets folder: no absolute paths,
// no "..", so a name read from a table cannot reach other files.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : fs::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

void Assets::SetRoot(std::string root) { State().root = std::move(root); }

const std::string& Assets::Root() { return State().root; }

std::optional<std::string> Assets::Resolve(std::string_view resourcePath) {
    if (!IsSafe(resourcePath)) {
        return std::nullopt;
    }
    std::error_code ec;
    for (const char* ext : kExtensions) {
        fs::path p = fs::path(State().root) / (std::string(resourcePath) + ext);
        if (fs::is_regular_file(p, ec)) {
            return p.string();
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Assets::LoadBytes(std::string_view resourcePath) {
    auto& memory = State().memory;
    if (auto it = memory.find(resourcePath); it != memory.end()) {
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    }
    auto file = Resolve(resourcePath);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Assets::LoadText(std::string_view resourcePath) {
    auto bytes = LoadBytes(resourcePath);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

void Assets::SetMemoryFile(std::string resourcePath, std::string content) {
    State().memory[std::move(resourcePath)] = std::move(content);
}

void Assets::ClearMemoryFiles() { State().memory.clear(); }

}  // namespace engine
