#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/GObject.h"

namespace engine::ui {

// A picture: a package image by "ui://Package/item" URL, or a texture by resource
// path ("skins3/apple") or "file://" path. Stretched to the object's size; with
// nine-slice insets the corners keep their size and the edges stretch one way.
class GImage : public GObject {
public:
    const std::string& Url() const { return url_; }
    void SetUrl(std::string_view url) { url_.assign(url); }
    void SetIcon(std::string_view url) override { SetUrl(url); }
    std::string Icon() const override { return url_; }

    // What the renderer loads: the texture path behind the URL ("" when none).
    std::string TexturePath() const;
    // Nine-slice insets (left, top, right, bottom, in texture pixels): the image's
    // own, else the package image's; nullopt for a plain stretch.
    std::optional<glm::vec4> NineSlice() const;
    void SetNineSlice(std::optional<glm::vec4> grid) { grid_ = grid; }

    Color Tint() const { return color_; }
    void SetTint(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool x, bool y) {
        flipX_ = x;
        flipY_ = y;
    }
    // Horizontal fill from the left, 0 to 1 (1: whole image).
    float FillAmount() const { return fill_; }
    void SetFillAmount(float amount);

private:
    std::string url_;
    std::optional<glm::vec4> grid_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    float fill_ = 1.0f;
};

}  // namespace engine::ui
