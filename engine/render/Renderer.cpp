/*
 * Draws a frame by passing the scene, the UI and the sprite batch through in a fixed order, back
 * to front. RenderFrameIfChanged first hashes everything the picture depends on and calls
 * RenderFrame only if the result differs from the last frame it drew. Either the scene or the UI
 * root may be null, and its passes are then left out.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Gl.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GRoot.h"

namespace engine::render {

// ui_ is built on text_, so text_ must stay declared before it in the class.
Renderer::Renderer() : ui_(text_) {}

Renderer::~Renderer() = default;

bool Renderer::Ok() const {
    return scene_.Ok() && sprites_.Ok();
}

bool Renderer::RenderFrameIfChanged(engine::Scene* sc, engine::ui::GRoot* root, int windowWidth,
                                    int windowHeight, float time) {
    FrameHash hash;
    hash.Add(windowWidth);
    hash.Add(windowHeight);
    // The same strings can look different after a language change, so the counter from SetLanguage
    // is part of the hash.
    hash.Add(languageGeneration_);
    if (sc != nullptr) {
        scene_.Hash(*sc, hash);
    }
    if (root != nullptr) {
        hash.Add(ui_.Hash(*root, Viewport::Letterbox(windowWidth, windowHeight), windowHeight, time));
        hash.Add(root->ContentScaleFactor());
    }
    if (drawnOnce_ && hash.Value() == lastHash_) {
        ++framesSkipped_;
        return false;
    }
    RenderFrame(sc, root, windowWidth, windowHeight, time);
    drawnOnce_ = true;
    lastHash_ = hash.Value();
    return true;
}

void Renderer::RenderFrame(engine::Scene* sc, engine::ui::GRoot* root, int windowWidth, int windowHeight,
                           float time) {
    viewport_ = Viewport::Letterbox(windowWidth, windowHeight);
    // A leftover scissor or write mask would limit the clear below, so these are reset first.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, windowWidth, windowHeight);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.10f, 0.12f, 0.18f, 1.0f);
    gl::ClearDepthf(1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Camera*>& overlays = overlays_;
    overlays.clear();
    if (sc != nullptr) {
        bool first = true;
        Camera::AllByDepth(cameras_);
        for (Camera* cam : cameras_) {
            // A camera that also sees layer 0 draws with the board, even if it sees the fly-box
            // layer.
            bool overlay = cam->SeesLayer(kFlyBoxLayer) && !cam->SeesLayer(0);
            if (overlay) {
                overlays.push_back(cam);
                continue;
            }
            scene_.DrawCamera(*sc, *cam, viewport_, windowHeight, first && cam->ClearsColor(), sprites_,
                              time);
            first = false;
        }
    }
    if (root != nullptr) {
        ui_.Draw(*root, UiPass::Base, viewport_, windowHeight, time);
    }
    // overlays is filled only when sc is set, so the dereference is valid without another test.
    for (Camera* cam : overlays) {
        scene_.DrawCamera(*sc, *cam, viewport_, windowHeight, false, sprites_, time);
    }
    if (root != nullptr) {
        ui_.Draw(*root, UiPass::Top, viewport_, windowHeight, time);
    }
    if (sc != nullptr) {
        scene_.DrawUiParticles(*sc, viewport_, windowHeight,
                               root != nullptr ? root->ContentScaleFactor() : 1.0f, sprites_, time);
    }
    gl::Viewport(0, 0, windowWidth, windowHeight);
}

}  // namespace engine::render
