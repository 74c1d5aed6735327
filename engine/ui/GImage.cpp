/*
 * Looks up an image's texture path and nine-slice insets through UIPackage on every call, so
 * changing the URL leaves no stale result behind.
 */
#include "engine/ui/GImage.h"

#include <algorithm>

#include "engine/ui/UIPackage.h"

namespace engine::ui {

std::string GImage::TexturePath() const {
    return UIPackage::TexturePathOf(url_);
}

std::optional<glm::vec4> GImage::NineSlice() const {
    if (grid_) {
        return grid_;
    }
    return UIPackage::NineSliceOf(url_);
}

void GImage::SetFillAmount(float amount) {
    fill_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine::ui
