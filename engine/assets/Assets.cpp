/*
 * Finds resources by path, from memory files or the assets folder, and turns them into textures,
 * audio clips and models. The three typed loaders share one path: look in the weak cache, fetch
 * bytes with LoadKind, build the object, remember it. LoadBytes and LoadText skip the cache and
 * read anew each time. All of them work on one static state, and changing the root or the memory
 * files clears its caches, so later loads see the new content.
 */
#include "engine/assets/Assets.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <unordered_set>

#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Weak entries do not keep an asset alive: it goes with its last user, and the next load reads it
// again. The transparent comparison lets a string_view be looked up without making a string.
template <class T>
using WeakCache = std::map<std::string, std::weak_ptr<const T>, std::less<>>;

struct AssetState {
    std::string root;
    // Contents by resource path, which win over files on disk.
    std::map<std::string, std::string, std::less<>> memory;
    WeakCache<Texture> textures;
    WeakCache<AudioClip> clips;
    WeakCache<Model> models;
    // Holds whole messages, so two different problems with one path are each logged.
    std::unordered_set<std::string> reported;
};

std::string DefaultRoot() {
    // An environment variable set to empty text counts as unset.
    if (const char* env = std::getenv("VOXA_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    std::error_code ec;
    // Looks for the cfg folder inside, so an unrelated folder named assets is passed over. The
    // error code form keeps a file system error from throwing.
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
    static AssetState state = [] {
        AssetState s;
        s.root = DefaultRoot();
        return s;
    }();
    return state;
}

// Tried in this order, the exact name first: with menu.json and menu.ui.json both present, "menu"
// gives menu.json.
constexpr const char* kExtensions[] = {"",     ".txt", ".tsv", ".json", ".ui.json",
                                       ".png", ".wav", ".ogg", ".obj"};
constexpr const char* kImageExtensions[] = {"", ".png", ".jpg", ".jpeg", ".bmp", ".tga"};
constexpr const char* kSoundExtensions[] = {"", ".wav", ".ogg"};
constexpr const char* kModelExtensions[] = {"", ".obj"};

// A resource path names something inside the assets folder: no absolute paths,
// no "..", so a name read from a table cannot reach other files.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : fs::path(path)) {
        // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// One log line per path and problem: a missing picture asked for every frame
// must not flood the log.
void ReportOnce(const std::string& what) {
    if (State().reported.insert(what).second) {
        Log::Error(what);
    }
}

void ClearCaches() {
    AssetState& s = State();
    s.textures.clear();
    s.clips.clear();
    s.models.clear();
    // Forgotten along with the assets, so a problem that persists under the new root or content is
    // logged again.
    s.reported.clear();
}

// The bytes of a resource, trying the kind's own extensions first so that
// "skins3/apple" finds the picture even beside a text file of that name.
template <size_t N>
std::optional<std::vector<uint8_t>> LoadKind(std::string_view resourcePath, const char* const (&exts)[N],
                                             std::string& file) {
    // Set only when the bytes come from the disk loop below; empty otherwise.
    file.clear();
    if (!IsSafe(resourcePath)) {
        return std::nullopt;
    }
    auto& memory = State().memory;
    // Memory is searched with all the extensions before the disk is touched, so "x.png" in memory
    // wins over a plain "x" in the folder.
    for (const char* ext : exts) {
        if (auto it = memory.find(std::string(resourcePath) + ext); it != memory.end()) {
            return std::vector<uint8_t>(it->second.begin(), it->second.end());
        }
    }
    std::error_code ec;
    for (const char* ext : exts) {
        fs::path p = fs::path(State().root) / (std::string(resourcePath) + ext);
        if (!fs::is_regular_file(p, ec)) {
            continue;
        }
        std::ifstream in(p, std::ios::binary);
        // A file that exists but cannot be opened ends the search; no other extension is tried.
        if (!in) {
            return std::nullopt;
        }
        file = p.string();
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The general list is the last resort. A texture path that matches only a .txt file thus
    // yields bytes and is reported as undecodable, not as missing.
    return Assets::LoadBytes(resourcePath);
}

template <class T>
std::shared_ptr<const T> Cached(WeakCache<T>& cache, std::string_view key) {
    if (auto it = cache.find(key); it != cache.end()) {
        // An expired entry locks to nullptr, which the loaders treat as a miss; Remember then
        // overwrites it.
        return it->second.lock();
    }
    return nullptr;
}

template <class T>
void Remember(WeakCache<T>& cache, std::string_view key, const std::shared_ptr<const T>& value) {
    cache[std::string(key)] = value;
}

}  // namespace

void Assets::SetRoot(std::string root) {
    // Assets that callers still hold stay valid, since the caches own nothing; only new loads use
    // the new root.
    State().root = std::move(root);
    ClearCaches();
}

const std::string& Assets::Root() {
    return State().root;
}

// Looks on disk only: a memory file has no path to give.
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
    // The memory lookup takes the path exactly as given; extensions are added only by Resolve.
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
    // The bytes are taken as they are, with no change of encoding or line ends.
    return std::string(bytes->begin(), bytes->end());
}

void Assets::SetMemoryFile(std::string resourcePath, std::string content) {
    State().memory[std::move(resourcePath)] = std::move(content);
    ClearCaches();
}

void Assets::ClearMemoryFiles() {
    State().memory.clear();
    ClearCaches();
}

void Assets::ResetForTests() {
    AssetState& s = State();
    s.memory.clear();
    // Read afresh from the environment and working directory, which undoes an earlier SetRoot.
    s.root = DefaultRoot();
    ClearCaches();
}

namespace {
// Rank 20 puts this after the UI packages at 12, inside the same stage.
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kAssets, "engine::Assets",
                                         &Assets::ResetForTests};
}  // namespace

namespace {
// Also serves as a mark: LoadTexture compares the error with it to choose its message.
constexpr std::string_view kTooLarge = "too large";
}  // namespace

std::shared_ptr<Texture> Assets::DecodeTexture(std::span<const uint8_t> bytes, std::string name,
                                               std::string& error) {
    // stb_image takes the length as an int, so a larger buffer is refused before the cast.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = kTooLarge;
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asks for four channels whatever the file has, so pixels are RGBA throughout; channels
    // receives the file's own count and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels,
                                          STBI_rgb_alpha);
    if (data == nullptr) {
        const char* why = stbi_failure_reason();
        error = why != nullptr ? why : "?";
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = w;
    tex->height = h;
    // Widened before multiplying, so a big picture does not overflow int. A 2 x 3 picture takes 2
    // * 3 * 4 = 24 bytes.
    tex->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The pixels have been copied; stb's buffer must go back through its own free.
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<const Texture> Assets::LoadTexture(std::string_view resourcePath) {
    AssetState& s = State();
    if (auto hit = Cached(s.textures, resourcePath)) {
        return hit;
    }
    std::string file;
    auto bytes = LoadKind(resourcePath, kImageExtensions, file);
    if (!bytes) {
        ReportOnce("texture not found: " + std::string(resourcePath));
        return nullptr;
    }
    std::string why;
    std::shared_ptr<Texture> tex = DecodeTexture(*bytes, std::string(resourcePath), why);
    if (!tex) {
        ReportOnce(why == kTooLarge
                       ? "texture too large: " + std::string(resourcePath)
                       : "texture cannot be decoded: " + std::string(resourcePath) + " (" + why + ")");
        return nullptr;
    }
    std::shared_ptr<const Texture> result = tex;
    // Only a success is remembered. A missing or broken picture is searched for again on each
    // call, though logged once.
    Remember(s.textures, resourcePath, result);
    return result;
}

std::shared_ptr<const AudioClip> Assets::LoadAudioClip(std::string_view resourcePath) {
    AssetState& s = State();
    if (auto hit = Cached(s.clips, resourcePath)) {
        return hit;
    }
    std::string file;
    auto bytes = LoadKind(resourcePath, kSoundExtensions, file);
    if (!bytes) {
        ReportOnce("audio clip not found: " + std::string(resourcePath));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(resourcePath);
    // The sound is not decoded here: the clip carries the raw bytes and, when they came from the
    // disk loop, the file's path.
    clip->file = std::move(file);
    clip->bytes = std::move(*bytes);
    std::shared_ptr<const AudioClip> result = clip;
    Remember(s.clips, resourcePath, result);
    return result;
}

std::shared_ptr<const Model> Assets::LoadModel(std::string_view resourcePath) {
    AssetState& s = State();
    if (auto hit = Cached(s.models, resourcePath)) {
        return hit;
    }
    std::string file;
    auto bytes = LoadKind(resourcePath, kModelExtensions, file);
    if (!bytes) {
        ReportOnce("model not found: " + std::string(resourcePath));
        return nullptr;
    }
    std::string error;
    auto model =
        ParseObj(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
    if (!model) {
        ReportOnce("model cannot be read: " + std::string(resourcePath) + ": " + error);
        return nullptr;
    }
    // The name has to be set now, while the model can still be changed; callers receive it as
    // const.
    model->name = std::string(resourcePath);
    std::shared_ptr<const Model> result = std::make_shared<Model>(std::move(*model));
    Remember(s.models, resourcePath, result);
    return result;
}

}  // namespace engine
