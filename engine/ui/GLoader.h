#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Color.h"
#include "engine/ui/GComponent.h"

namespace engine::ui {

// Shows what a URL names: an image (package item, resource path or "file://" path)
// drawn into the loader's area, or a package component created as the loader's
// content (its single child).
class GLoader : public GComponent {
public:
    enum class Fill { None, Scale, ScaleFree, ScaleMatchWidth, ScaleMatchHeight };

    GLoader();

    const std::string& Url() const { return url_; }
    void SetUrl(std::string_view url);
    void SetIcon(std::string_view url) override { SetUrl(url); }
    std::string Icon() const override { return url_; }
    void SetText(std::string_view) override {}
    std::string Text() const override { return {}; }

    // The texture path for an image URL; "" when the URL names a component or nothing.
    std::string TexturePath() const;
    // The component made from a component URL, or nullptr.
    std::shared_ptr<GComponent> Content() const { return content_; }

    Fill FillMode() const { return fill_; }
    void SetFill(Fill fill);
    Color Tint() const { return color_; }
    void SetTint(Color color) { color_ = color; }

    bool HitTestLocal(glm::vec2 local) const override { return GObject::HitTestLocal(local); }

protected:
    void OnSizeChanged(glm::vec2 oldSize) override;

private:
    void FitContent();

    std::string url_;
    Fill fill_ = Fill::Scale;
    Color color_;
    std::shared_ptr<GComponent> content_;
};

}  // namespace engine::ui
