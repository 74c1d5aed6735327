#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {
struct Texture;
}

namespace engine::ui {

class GObject;

// A UI package: a JSON file of components and images under assets/UI/ (the format
// is in docs/ui-packages.md). Packages are added by resource path ("UI/UtilsPkg")
// and known by their name; objects are created from a component each time anew.
// Items are addressed by "ui://Package/item" URLs.
class UIPackage {
public:
    ~UIPackage();
    UIPackage(const UIPackage&) = delete;
    UIPackage& operator=(const UIPackage&) = delete;

    // Loads the package file once; later calls with the same path or name answer
    // the loaded package. nullptr (and a log line) when the file is missing or broken.
    static UIPackage* AddPackage(std::string_view resourcePath);
    static UIPackage* GetByName(std::string_view name);
    static void RemovePackage(std::string_view name);
    static void RemoveAllPackages();
    static void ResetForTests() { RemoveAllPackages(); }

    // A new object from a component of a package that was added; nullptr (and a log
    // line) when either is unknown.
    static std::shared_ptr<GObject> CreateObject(std::string_view package, std::string_view component);
    static std::shared_ptr<GObject> CreateObjectFromURL(std::string_view url);

    static std::string GetItemURL(std::string_view package, std::string_view item);
    // Whether the URL names a component of a loaded package.
    static bool IsComponentUrl(std::string_view url);
    // What an image URL draws: the package image's texture path for "ui://" URLs
    // ("" when unknown), the URL itself for a resource or "file://" path.
    static std::string TexturePathOf(std::string_view url);
    static std::optional<glm::vec4> NineSliceOf(std::string_view url);

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    bool HasComponent(std::string_view name) const;
    bool HasImage(std::string_view name) const;
    // An image's pixels, decoded when the package was added (null when its file is missing).
    std::shared_ptr<const engine::Texture> DecodedImage(std::string_view name) const;
    std::vector<std::string> ComponentNames() const;

private:
    struct Image {
        std::string file;
        std::optional<glm::vec4> grid;
        std::shared_ptr<const engine::Texture> decoded;  // kept while the package is loaded
    };

    UIPackage() = default;
    static std::unique_ptr<UIPackage> Parse(std::string_view path, std::string_view text);
    const nlohmann::json* Component(std::string_view name) const;
    std::string FindCycle() const;
    void ReadImages(const nlohmann::json& images);

    friend class PackageBuilder;

    std::string name_;
    std::string path_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> components_;
    std::map<std::string, Image, std::less<>> images_;
};

}  // namespace engine::ui
