#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Model.h"
#include "engine/assets/Texture.h"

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

    // Decoded resources. Each is shared while someone holds it (a second load of the
    // same path while the first is alive gives the same object); nullptr, logged
    // once per path, when the resource is missing or cannot be decoded.
    // Textures: PNG, JPEG, BMP or TGA through stb_image, always RGBA.
    static std::shared_ptr<const Texture> LoadTexture(std::string_view resourcePath);
    // A picture file's bytes decoded the same way; nullptr with the reason
    // in error ("too large", or the decoder's reason).
    static std::shared_ptr<Texture> DecodeTexture(std::span<const uint8_t> bytes, std::string name,
                                                  std::string& error);
    // Sound clips: the file's bytes (WAV or OGG); the audio layer decodes them.
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view resourcePath);
    // Models: Wavefront .obj (v, vt, vn, f; polygons become fans of triangles).
    static std::shared_ptr<const Model> LoadModel(std::string_view resourcePath);
    // Parses .obj text; nullopt with the reason in error for a broken file.
    static std::optional<Model> ParseObj(std::string_view text, std::string& error);

    // Files that exist only in memory and win over the folder: tests use them.
    static void SetMemoryFile(std::string resourcePath, std::string content);
    static void ClearMemoryFiles();
    // Memory files gone, decoded caches emptied, the root back to its default.
    static void ResetForTests();
};

}  // namespace engine
