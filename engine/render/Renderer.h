#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Viewport.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine
namespace engine::ui {
class GRoot;
}

namespace engine::render {

// The whole frame, in this order: the bars around the 9:16 picture; every
// camera by depth that draws the board (the first clears to its background,
// later ones clear depth only); the UI's base layers; the cameras that draw only
// the fly-box layer (tiles in flight and in the tray, in front of the windows);
// the UI's top layers (flying coins and stars, guide, pop-up texts); effects in
// UI space (confetti, UI bursts). Needs a current GL context (GlWindow).
class Renderer {
public:
    static constexpr int kFlyBoxLayer = 11;

    Renderer();
    ~Renderer();
    bool Ok() const;

    // The locale file code of the language shown ("zh-TW", "ja", ...): picks the CJK face.
    void SetLanguage(std::string_view code) {
        text_.SetLanguage(code);
        ++languageGeneration_;
    }
    void RenderFrame(Scene* scene, engine::ui::GRoot* root, int windowWidth, int windowHeight,
                     float timeSeconds);
    // Draws the frame only when it would differ from the last one drawn (a
    // tile, camera, light, UI node, tween, effect or text changed, or the
    // window's size): returns whether it drew. A still screen keeps the last
    // picture and costs a walk of the scene and the UI tree, no GL drawing.
    bool RenderFrameIfChanged(Scene* scene, engine::ui::GRoot* root, int windowWidth, int windowHeight,
                              float timeSeconds);
    // The next RenderFrameIfChanged draws, changed or not.
    void Invalidate() { drawnOnce_ = false; }
    // The frames RenderFrameIfChanged left undrawn so far.
    int FramesSkipped() const { return framesSkipped_; }

    const Viewport& LastViewport() const { return viewport_; }
    SceneRenderer& Scene3d() { return scene_; }
    UiRenderer& Ui() { return ui_; }
    TextRenderer& Text() { return text_; }

private:
    TextRenderer text_;
    SceneRenderer scene_;
    UiRenderer ui_;
    QuadBatch sprites_;
    Viewport viewport_;
    std::vector<Camera*> cameras_, overlays_;  // kept so that a frame allocates nothing
    int languageGeneration_ = 0;
    bool drawnOnce_ = false;
    uint64_t lastHash_ = 0;
    int framesSkipped_ = 0;
};

}  // namespace engine::render
