#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::ui {

class GComponent;
class GObject;
class UIPackage;

// Turns a package's component descriptions into object trees. Fields of the wrong
// kind are logged and left at their defaults; the rest of the tree still builds.
class PackageBuilder {
public:
    static std::shared_ptr<GObject> Build(const UIPackage& package, std::string_view component,
                                          int depth = 0);

private:
    PackageBuilder(const UIPackage& package, std::string where, int depth);

    std::shared_ptr<GObject> MakeComponent(const nlohmann::json& def) const;
    void FillComponent(GComponent& com, const nlohmann::json& def);
    std::shared_ptr<GObject> BuildChild(const nlohmann::json& entry, GComponent& parent);
    void ApplyCommon(GObject& obj, const nlohmann::json& entry) const;
    void ApplyKind(GObject& obj, const nlohmann::json& entry) const;
    void ApplyGears(GObject& obj, const nlohmann::json& entry, GComponent& parent) const;
    void AddTransitions(GComponent& com, const nlohmann::json& def) const;
    void Warn(std::string_view what) const;
    // Counts one more object of the build under way; false (logged once) past the limit.
    static bool TakeNode(const std::string& where);

    const UIPackage& package_;
    std::string where_;
    int depth_;
};

}  // namespace engine::ui
