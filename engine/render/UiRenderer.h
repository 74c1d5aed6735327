#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuTexture.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Viewport.h"

namespace engine::ui {
class GObject;
class GRoot;
class GImage;
class GLoader;
class GTextField;
class GGraph;
}  // namespace engine::ui

namespace engine::render {

// Which render layers of the UI a pass draws: the UI is drawn in two passes so
// that tiles in flight (the fly-box camera) sit between the windows and the
// top layers (flying coins and stars, the guide, pop-up texts).
enum class UiPass { Base, Top };

// Draws the UI tree: images (nine-slice, tint, flip, fill), loaders, text with
// markup and outline, graphs, alpha, scale, rotation, clipped components and
// scrolled lists, children in draw order; design units are mapped onto the
// viewport by the root's content scale. Quads are batched per texture.
class UiRenderer {
public:
    explicit UiRenderer(TextRenderer& text);
    ~UiRenderer();

    void Draw(engine::ui::GRoot& root, UiPass pass, const Viewport& viewport, int windowHeight,
              float timeSeconds);
    TextRenderer& Text() { return text_; }
    // What both passes would draw, hashed (see QuadBatch::SetHashOnly); draws nothing.
    uint64_t Hash(engine::ui::GRoot& root, const Viewport& viewport, int windowHeight, float timeSeconds);
    int LastDrawCalls() const { return drawCalls_; }
    int LastQuads() const { return quads_; }

    // The layers of the top pass (the coin-top and UI-top layers).
    static bool IsTopLayer(int layer) { return layer == 8 || layer == 9; }

private:
    struct Frame {
        glm::mat3 matrix;
        float alpha;
        glm::vec4 clip;  // window pixels relative to the viewport; z < 0: none
        bool top;
        bool grey = false;  // this object or one above it is grayed
    };
    struct TextCache {
        std::string content;
        float size = 0, maxWidth = 0, pixelScale = 0;
        int align = 0;
        bool bold = false;
        glm::vec4 color{0.0f};
        bool laidOut = false;
        uint64_t generation = 0;
        TextLayout layout;
        bool seen = false;
    };
    void DrawObject(engine::ui::GObject& obj, const Frame& parent, UiPass pass);
    void DrawImage(const std::string& texturePath, const glm::mat3& m, glm::vec2 size, const glm::vec4& color,
                   const std::optional<glm::vec4>& grid, bool flipX, bool flipY, float fill,
                   const ui::FlashParams* flash);
    void DrawLoader(engine::ui::GLoader& loader, const Frame& f);
    void DrawText(engine::ui::GTextField& field, const Frame& f);
    void DrawGraph(engine::ui::GGraph& graph, const Frame& f);
    void Quad(GLuint tex, const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
              const glm::vec4& color, const ui::FlashParams* flash = nullptr, glm::vec2 l0 = {0, 0},
              glm::vec2 l1 = {1, 1});
    GpuTexture* TextureFor(const std::string& path);

    TextRenderer& text_;
    QuadBatch batch_;
    std::unique_ptr<GpuTexture> white_;
    std::unique_ptr<GpuTexture> disc_;
    std::map<std::string, std::unique_ptr<GpuTexture>> textures_;
    std::map<uint32_t, TextCache> texts_;
    float scale_ = 1;
    bool greyNow_ = false;
    std::vector<std::vector<engine::ui::GObject*>> orders_;  // children in draw order, by depth
    size_t depth_ = 0;                                       // the object being drawn is grey (read by Quad)
    int drawCalls_ = 0;
    int quads_ = 0;
};

}  // namespace engine::render
