/*
 * Turns a URL into either a texture path for the renderer or a live component held as a child.
 * SetUrl swaps that child, and FitContent scales and centres it again whenever the URL, fill mode
 * or loader size changes.
 */
#include "engine/ui/GLoader.h"

#include <algorithm>

#include "engine/ui/UIPackage.h"

namespace engine::ui {

GLoader::GLoader() = default;

void GLoader::SetUrl(std::string_view url) {
    // Setting the same URL again keeps the existing content and its state.
    if (url == url_) {
        return;
    }
    url_.assign(url);
    if (content_ != nullptr) {
        content_->Dispose();
        content_.reset();
    }
    if (UIPackage::IsComponentUrl(url_)) {
        content_ = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObjectFromURL(url_));
        if (content_ != nullptr) {
            AddChild(content_);
            FitContent();
        }
    }
}

std::string GLoader::TexturePath() const {
    if (content_ != nullptr) {
        return {};
    }
    return UIPackage::TexturePathOf(url_);
}

void GLoader::SetFill(Fill fill) {
    fill_ = fill;
    FitContent();
}

void GLoader::OnSizeChanged(glm::vec2 oldSize) {
    GComponent::OnSizeChanged(oldSize);
    FitContent();
}

void GLoader::FitContent() {
    if (content_ == nullptr) {
        return;
    }
    glm::vec2 own = Size();
    glm::vec2 size = content_->Size();
    // An empty content size would divide by zero below.
    if (size.x <= 0.0f || size.y <= 0.0f || fill_ == Fill::None) {
        content_->SetScale(1.0f, 1.0f);
        content_->SetPosition(0.0f, 0.0f);
        return;
    }
    // Loader 200x100 with content 100x100 gives (2, 1); Scale takes 1 and the content lands at
    // (50, 0), while ScaleMatchWidth takes 2 and overflows to y -50.
    glm::vec2 s = own / size;
    switch (fill_) {
        case Fill::Scale:
            s = glm::vec2(std::min(s.x, s.y));
            break;
        case Fill::ScaleMatchWidth:
            s = glm::vec2(s.x);
            break;
        case Fill::ScaleMatchHeight:
            s = glm::vec2(s.y);
            break;
        case Fill::ScaleFree:
        case Fill::None:
            break;
    }
    content_->SetScale(s);
    // Centred in the loader.
    content_->SetPosition((own - size * s) * 0.5f);
}

}  // namespace engine::ui
