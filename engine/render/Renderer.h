#pragma once

#include <memory>
#include <string_view>

#include "engine/render/QuadBatch.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Viewport.h"

namespace engine {
class Scene;
}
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
    void SetLanguage(std::string_view code) { text_.SetLanguage(code); }
    void RenderFrame(Scene* scene, engine::ui::GRoot* root, int windowWidth, int windowHeight,
                     float timeSeconds);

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
};

}  // namespace engine::render
