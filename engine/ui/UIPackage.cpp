#include "engine/ui/UIPackage.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/ResetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/log/Log.h"
#include "engine/ui/GObject.h"
#include "engine/ui/PackageBuilder.h"

namespace engine::ui {
namespace {

using nlohmann::json;

constexpr std::string_view kScheme = "ui://";

// Held through unique_ptr so that the raw pointers given out by AddPackage and GetByName stay
// valid when the vector grows; they end when their package is removed.
std::vector<std::unique_ptr<UIPackage>>& Packages() {
    static std::vector<std::unique_ptr<UIPackage>> packages;
    return packages;
}

// "ui://Pkg/item" -> ("Pkg", "item"); false for anything else.
bool SplitUrl(std::string_view url, std::string_view& pkg, std::string_view& item) {
    if (url.substr(0, kScheme.size()) != kScheme) {
        return false;
    }
    url.remove_prefix(kScheme.size());
    size_t slash = url.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size()) {
        return false;
    }
    pkg = url.substr(0, slash);
    item = url.substr(slash + 1);
    return true;
}

// A path without a slash comes back whole, and an extension is kept: "ui/Main.json" gives
// "Main.json".
std::string LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The components of the same package that building `def` builds at once: a child's "src" (a bare
// name or a URL into this package) and any URL into this package a loader, icon or gear takes.
// A list's default item is built only when an item is added, so it is no edge.
void CollectEdges(const json& def, std::string_view pkgName, bool underSrc, std::vector<std::string>& out) {
    if (def.is_string()) {
        const std::string& s = def.get_ref<const std::string&>();
        std::string_view pkg;
        std::string_view item;
        if (SplitUrl(s, pkg, item)) {
            // An address into another package is no edge, so loops are looked for within one
            // package only. Image addresses do get in here; FindCycle drops them because they name
            // no component.
            if (pkg == pkgName) {
                out.emplace_back(item);
            }
        } else if (underSrc && s.rfind(kScheme, 0) != 0) {
            out.push_back(s);
        }
        return;
    }
    if (def.is_array()) {
        for (const auto& v : def) {
            CollectEdges(v, pkgName, false, out);
        }
        return;
    }
    if (def.is_object()) {
        for (auto it = def.begin(); it != def.end(); ++it) {
            if (it.key() != "defaultItem") {
                CollectEdges(*it, pkgName, it.key() == "src", out);
            }
        }
    }
}

}  // namespace

// A component that builds itself, directly or through others of the package, would never finish:
// the whole package is refused. Answers the loop it found ("A -> B -> A"), empty when none.
std::string UIPackage::FindCycle() const {
    std::map<std::string_view, std::vector<std::string>> edges;
    for (const auto& [name, def] : components_) {
        // edges[name] makes an entry even for a component without references. The string_view keys
        // point into the keys of components_, which doesn't change during the walk.
        CollectEdges(*def, name_, false, edges[name]);
    }
    // 0 unseen, 1 on the path, 2 done; walked with an explicit stack so that a deep chain cannot
    // exhaust the real one.
    std::map<std::string_view, int> state;
    for (const auto& [start, unused] : components_) {
        if (state[start] != 0) {
            continue;
        }
        std::vector<std::pair<std::string_view, size_t>> path{{start, 0}};
        state[start] = 1;
        while (!path.empty()) {
            // at and next refer into the last element of path, so next must be advanced before
            // emplace_back below, which can move the elements.
            auto& [at, next] = path.back();
            const std::vector<std::string>& out = edges[at];
            if (next >= out.size()) {
                state[at] = 2;
                path.pop_back();
                continue;
            }
            std::string_view to = out[next++];
            auto known = components_.find(to);
            if (known == components_.end()) {
                continue;
            }
            to = known->first;
            // Meeting a component still on the path closes a loop. With the path A, B, C and C
            // referring to B, the steps before B are left out and the answer is "B -> C -> B".
            if (state[to] == 1) {
                std::string loop;
                bool on = false;
                for (const auto& step : path) {
                    on = on || step.first == to;
                    if (on) {
                        loop += std::string(step.first) + " -> ";
                    }
                }
                return loop + std::string(to);
            }
            // State 2 needs no second walk: whatever it reaches has already been followed without
            // finding a loop.
            if (state[to] == 0) {
                state[to] = 1;
                path.emplace_back(to, 0);
            }
        }
    }
    return {};
}

// Defined here, where json is a complete type, because destroying the stored component definitions
// needs it.
UIPackage::~UIPackage() = default;

std::unique_ptr<UIPackage> UIPackage::Parse(std::string_view path, std::string_view text) {
    // With exceptions turned off, bad text comes back as a discarded value, which the next check
    // turns into a null result.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("UI包格式错误: " + std::string(path));
        return nullptr;
    }
    std::unique_ptr<UIPackage> pkg(new UIPackage());
    pkg->path_.assign(path);
    auto name = root.find("name");
    pkg->name_ = name != root.end() && name->is_string() ? name->get<std::string>() : LastSegment(path);
    // Shared image tables are read before the package's own "images", so on a repeated name the
    // package's entry replaces the shared one. Among the shared files, the later one wins.
    if (auto files = root.find("imageFiles"); files != root.end()) {
        if (!files->is_array()) {
            Log::Warning("UI包字段有误: " + pkg->name_ + ": imageFiles");
        } else {
            for (const auto& f : *files) {
                // A non-string entry, a file that doesn't load and text that isn't a JSON object
                // all end in the same warning, and the remaining files are still read.
                auto text = f.is_string() ? Assets::LoadText(f.get<std::string>()) : std::nullopt;
                json shared = text ? json::parse(*text, nullptr, false) : json();
                if (!shared.is_object()) {
                    Log::Warning("UI包图片表无法读取: " + pkg->name_ + ": " +
                                 (f.is_string() ? f.get<std::string>() : f.dump()));
                    continue;
                }
                pkg->ReadImages(shared);
            }
        }
    }
    if (auto images = root.find("images"); images != root.end()) {
        if (!images->is_object()) {
            Log::Warning("UI包字段有误: " + pkg->name_ + ": images");
        } else {
            pkg->ReadImages(*images);
        }
    }
    if (auto comps = root.find("components"); comps != root.end()) {
        if (!comps->is_object()) {
            Log::Warning("UI包字段有误: " + pkg->name_ + ": components");
        } else {
            for (auto it = comps->begin(); it != comps->end(); ++it) {
                if (!it->is_object()) {
                    Log::Warning("UI包字段有误: " + pkg->name_ + ": components/" + it.key());
                    continue;
                }
                // The definition is copied, since root ends with this function while the package
                // keeps its components.
                pkg->components_[it.key()] = std::make_unique<json>(*it);
            }
        }
    }
    // Runs once all components are in, because an edge counts only when its target is known.
    if (std::string loop = pkg->FindCycle(); !loop.empty()) {
        Log::Error("UI组件循环引用: " + pkg->name_ + ": " + loop);
        return nullptr;
    }
    return pkg;
}

UIPackage* UIPackage::AddPackage(std::string_view resourcePath) {
    // A path that is already registered returns the existing package without reading the file
    // again.
    for (const auto& p : Packages()) {
        if (p->path_ == resourcePath) {
            return p.get();
        }
    }
    auto text = Assets::LoadText(resourcePath);
    if (!text) {
        Log::Error("UI包无法加载: " + std::string(resourcePath));
        return nullptr;
    }
    auto pkg = Parse(resourcePath, *text);
    if (pkg == nullptr) {
        return nullptr;
    }
    // Another file with a name already in use is discarded in favour of the registered package,
    // which keeps names unique for GetByName.
    if (UIPackage* same = GetByName(pkg->name_)) {
        return same;
    }
    // Its images are decoded now, not in the frame that first shows one of them.
    for (auto& [item, image] : pkg->images_) {
        if (image.file.rfind("file://", 0) != 0) {
            image.decoded = Assets::LoadTexture(image.file);
        }
    }
    Packages().push_back(std::move(pkg));
    return Packages().back().get();
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    for (const auto& p : Packages()) {
        if (p->name_ == name) {
            return p.get();
        }
    }
    return nullptr;
}

// Destroys the package, so pointers from AddPackage, GetByName or Component must not be used
// afterwards. An unknown name changes nothing.
void UIPackage::RemovePackage(std::string_view name) {
    std::erase_if(Packages(), [&](const std::unique_ptr<UIPackage>& p) { return p->name_ == name; });
}

void UIPackage::RemoveAllPackages() {
    Packages().clear();
}

std::shared_ptr<GObject> UIPackage::CreateObject(std::string_view package, std::string_view component) {
    UIPackage* pkg = GetByName(package);
    if (pkg == nullptr) {
        Log::Error("UI包未加载: " + std::string(package));
        return nullptr;
    }
    return PackageBuilder::Build(*pkg, component);
}

std::shared_ptr<GObject> UIPackage::CreateObjectFromURL(std::string_view url) {
    std::string_view pkg;
    std::string_view item;
    if (!SplitUrl(url, pkg, item)) {
        Log::Error("UI资源地址无效: " + std::string(url));
        return nullptr;
    }
    return CreateObject(pkg, item);
}

std::string UIPackage::GetItemURL(std::string_view package, std::string_view item) {
    return std::string(kScheme) + std::string(package) + "/" + std::string(item);
}

// False also for a well-formed address whose package isn't registered, so the answer can change
// once the package is added.
bool UIPackage::IsComponentUrl(std::string_view url) {
    std::string_view pkg;
    std::string_view item;
    if (!SplitUrl(url, pkg, item)) {
        return false;
    }
    const UIPackage* p = GetByName(pkg);
    return p != nullptr && p->HasComponent(item);
}

std::string UIPackage::TexturePathOf(std::string_view url) {
    std::string_view pkg;
    std::string_view item;
    if (!SplitUrl(url, pkg, item)) {
        return url.substr(0, kScheme.size()) == kScheme ? std::string{} : std::string(url);
    }
    const UIPackage* p = GetByName(pkg);
    if (p == nullptr) {
        return {};
    }
    auto it = p->images_.find(item);
    return it == p->images_.end() ? std::string{} : it->second.file;
}

std::optional<glm::vec4> UIPackage::NineSliceOf(std::string_view url) {
    std::string_view pkg;
    std::string_view item;
    if (!SplitUrl(url, pkg, item)) {
        return std::nullopt;
    }
    const UIPackage* p = GetByName(pkg);
    if (p == nullptr) {
        return std::nullopt;
    }
    auto it = p->images_.find(item);
    // An image without insets gives nullopt as well, so callers can't tell it from an unknown one.
    return it == p->images_.end() ? std::nullopt : it->second.grid;
}

bool UIPackage::HasComponent(std::string_view name) const {
    return components_.find(name) != components_.end();
}

bool UIPackage::HasImage(std::string_view name) const {
    return images_.find(name) != images_.end();
}

std::vector<std::string> UIPackage::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : components_) {
        names.push_back(name);
    }
    return names;
}

// Null for an unknown name as well as for an image without a decoded texture; decoding happens in
// AddPackage, not in Parse.
std::shared_ptr<const engine::Texture> UIPackage::DecodedImage(std::string_view name) const {
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : it->second.decoded;
}

// An entry is either a plain path string or an object with "file" and an optional "scale9". Other
// shapes are logged and skipped, while a malformed "scale9" only leaves the image without a grid.
void UIPackage::ReadImages(const nlohmann::json& images) {
    for (auto it = images.begin(); it != images.end(); ++it) {
        Image image;
        if (it->is_string()) {
            image.file = it->get<std::string>();
        } else if (it->is_object() && it->contains("file") && (*it)["file"].is_string()) {
            image.file = (*it)["file"].get<std::string>();
            // The conditional yields a temporary json, and binding it to a const reference keeps
            // it alive to the end of this branch, for inset as well.
            const json& g = it->contains("scale9") ? (*it)["scale9"] : json();
            auto inset = [&g](size_t i) {
                // Insets are pixels of an image: far below the float range, whatever the file says.
                return std::clamp(g[i].get<double>(), 0.0, 1e6);
            };
            // The type checks come first because inset reads the elements as numbers without
            // checking them.
            if (g.is_array() && g.size() == 4 && g[0].is_number() && g[1].is_number() && g[2].is_number() &&
                g[3].is_number()) {
                glm::vec4 insets(inset(0), inset(1), inset(2), inset(3));
                // All-zero insets (icons) mean a plain stretch.
                if (insets != glm::vec4(0.0f)) {
                    image.grid = insets;
                }
            }
        } else {
            Log::Warning("UI包字段有误: " + name_ + ": images/" + it.key());
            continue;
        }
        images_[it.key()] = std::move(image);
    }
}

// Null when the name is unknown. The package keeps ownership, so the pointer is good only as long
// as the package itself.
const nlohmann::json* UIPackage::Component(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second.get();
}

namespace {
const ResetRegistry::Registration kReset{ResetStage::Engine, ResetRank::kUiPackages, "engine::ui::UIPackage",
                                         &UIPackage::ResetForTests};
}  // namespace

}  // namespace engine::ui
