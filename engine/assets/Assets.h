#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resources by path: "cfg/Level" is a file under the assets folder, found as
// written or with one of the usual extensions (.txt, .tsv, .json, .png, .wav,
// .ogg, .obj, .ui.json). A missing resource answers nullopt, never a crash.
class Assets {
public:
    // The folder resources are read from. Defaults to $VOXA_ASSETS, else ./assets
    // beside the working folder, else the assets folder of the source tree.
    static void SetRoot(std::string root);
    static const std::string& Root();

    // The file a resource path resolves to, or nullopt.
    static std::optional<std::string> Resolve(std::string_view resourcePath);

    static std::optional<std::string> LoadText(std::string_view resourcePath);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view resourcePath);

    // Files that exist only in memory and win over the folder: tests use them.
    static void SetMemoryFile(std::string resourcePath, std::string content);
    static void ClearMemoryFiles();
};

}  // namespace engine
