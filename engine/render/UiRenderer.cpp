/*
 * Walks a UI tree from its root and turns visible images, loaders, text and graphs into textured
 * quads in one batch. Draw starts a Frame with the matrix, alpha, clip, layer and grey state;
 * DrawObject copies and narrows it on the way down, so siblings don't affect one another. Both
 * passes walk the tree, but an object adds quads just in the pass its layer belongs to. Textures
 * and text layouts are kept between frames; the end of the Top pass drops the layouts that its
 * walk did not reach.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/log/Log.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"

namespace engine::render {
namespace {

// The third component is 1 so that the matrix's translation counts for the point.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so m[2] is the translation column.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::vec4 ToVec(const engine::ui::Color& c) {
    return {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f};
}

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    if (a.z < 0) {
        return b;
    }
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiRenderer::UiRenderer(TextRenderer& textRenderer) : text_(textRenderer) {
    // Plain white, so that solid shapes can go through the same textured batch and take their
    // colour from the quad.
    uint8_t px[16 * 4];
    std::fill(std::begin(px), std::end(px), uint8_t(255));
    white_ = GpuTexture::Create(4, 4, px, false);
    Image d{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            float r = std::hypot(float(x) + 0.5f - 32.0f, float(y) + 0.5f - 32.0f);
            // Alpha falls from 1 to 0 over the last pixel of the radius, which gives the disc a
            // soft edge. Pixel (0, 32) has its centre 31.504 from the middle, so its alpha is
            // 0.496 * 255, stored as 126; pixels near the middle clamp to 255.
            d.At(x, y)[3] = uint8_t(std::clamp(32.0f - r, 0.0f, 1.0f) * 255.0f);
        }
    }
    disc_ = GpuTexture::FromImage(d, true, true);
}

UiRenderer::~UiRenderer() = default;

// Loads a texture on first use and keeps it in textures_, which owns it; callers get a plain
// pointer. A failed load is stored as null too, so a missing image is looked for and logged once,
// not on each frame. Callers must handle null.
GpuTexture* UiRenderer::TextureFor(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        return it->second.get();
    }
    std::unique_ptr<GpuTexture> tex;
    std::string resource = path.rfind("file://", 0) == 0 ? std::string() : path;
    std::optional<Image> img;
    if (path.rfind("file://", 0) == 0) {
        img = PngIo::Read(path.substr(7));
    } else if (auto decoded = Assets::LoadTexture(resource)) {
        // Decoded already when its package was added (the assets keep it while the package does).
        img = Image{decoded->width, decoded->height, decoded->pixels};
    }
    if (img) {
        tex = GpuTexture::FromImage(*img, true, true);
    } else {
        Log::Warning("render: UI image not found or not a PNG: " + path);
    }
    GpuTexture* raw = tex.get();
    textures_.emplace(path, std::move(tex));
    return raw;
}

void UiRenderer::Quad(GLuint tex, const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0,
                      glm::vec2 uv1, const glm::vec4& color, const ui::FlashParams* flash, glm::vec2 l0,
                      glm::vec2 l1) {
    // The corners go round from p0 through (p1.x, p0.y) to p1 and (p0.x, p1.y), each transformed
    // by itself so that rotation and skew survive. Grey comes from greyNow_, which DrawObject must
    // set before any quad is added. l0 and l1 place the quad within the whole image as shares of
    // 0..1 for the flash.
    batch_.Add(tex, {Apply(m, p0), Apply(m, {p1.x, p0.y}), Apply(m, p1), Apply(m, {p0.x, p1.y})}, uv0, uv1,
               color, flash, l0, l1, greyNow_);
}

void UiRenderer::Draw(engine::ui::GRoot& root, UiPass pass, const Viewport& vp, int windowHeight,
                      float time) {
    // Kept in a member because DrawText needs it later to choose the glyph pixel size.
    scale_ = root.ContentScaleFactor();
    batch_.Begin(vp, windowHeight, time);
    // The clip's negative width means no clip until the first clipping component sets one.
    Frame f{glm::mat3(1.0f), 1.0f, {0, 0, -1, -1}, UiRenderer::IsTopLayer(root.RenderLayer())};
    // Design units to viewport pixels.
    glm::mat3 toPixels(1.0f);
    toPixels[0][0] = scale_;
    toPixels[1][1] = scale_;
    f.matrix = toPixels;
    // Cleared at the start of each pass and set again by the walk, so at the end an unset mark
    // means the field was not reached.
    for (auto& [id, cache] : texts_) {
        cache.seen = false;
    }
    DrawObject(root, f, pass);
    batch_.End();
    drawCalls_ = batch_.DrawCalls();
    quads_ = batch_.Quads();
    // The walk of the Top pass also marks the fields of base layers that already have a layout, so
    // what is still unmarked here belongs to fields that are gone, hidden or skipped.
    if (pass == UiPass::Top) {
        std::erase_if(texts_, [](const auto& kv) { return !kv.second.seen; });
    }
}

uint64_t UiRenderer::Hash(engine::ui::GRoot& root, const Viewport& vp, int windowHeight, float time) {
    // Runs the real drawing path, so the hash follows the same rules as the drawing. It also fills
    // and trims the text layouts and overwrites the last draw call and quad counts. The hash is
    // read before the mode is switched back.
    batch_.SetHashOnly(true);
    Draw(root, UiPass::Base, vp, windowHeight, time);
    Draw(root, UiPass::Top, vp, windowHeight, time);
    uint64_t h = batch_.Hash();
    batch_.SetHashOnly(false);
    return h;
}

void UiRenderer::DrawObject(engine::ui::GObject& obj, const Frame& parent, UiPass pass) {
    using namespace engine::ui;
    // Returning here leaves out the whole subtree, not just this object.
    if (!obj.InternalVisible() || obj.IsDisposed()) {
        return;
    }
    Frame f = parent;
    f.alpha *= obj.Alpha();
    if (f.alpha <= 0.001f) {
        return;
    }
    // Layer 0 means "as the parent": the pass is inherited. A child with another layer can leave
    // its parent's pass, for instance layer 8 under a base window goes to Top.
    if (obj.RenderLayer() != 0) {
        f.top = IsTopLayer(obj.RenderLayer());
    }
    // The root has no parent, so its own local matrix is not applied; it keeps the content scale
    // set by Draw.
    if (obj.Parent() != nullptr) {
        f.matrix = parent.matrix * obj.LocalMatrix();
    }
    // A grayed object, a disabled button say, is drawn in grey with everything inside it.
    f.grey = parent.grey || obj.Grayed();
    // An object of the other pass adds no quads, but the walk still goes on to its children, since
    // they may belong to this pass.
    bool mine = f.top == (pass == UiPass::Top);
    if (mine) {
        batch_.SetClip(f.clip);
        greyNow_ = f.grey;
        if (auto* image = dynamic_cast<GImage*>(&obj)) {
            glm::vec4 c = ToVec(image->Tint());
            c.a *= f.alpha;
            DrawImage(image->TexturePath(), f.matrix, image->Size(), c, image->NineSlice(), image->FlipX(),
                      image->FlipY(), image->FillAmount(), image->Flash());
        } else if (auto* field = dynamic_cast<GTextField*>(&obj)) {
            DrawText(*field, f);
        } else if (auto* graph = dynamic_cast<GGraph*>(&obj)) {
            DrawGraph(*graph, f);
        }
        if (auto* loader = dynamic_cast<GLoader*>(&obj)) {
            DrawLoader(*loader, f);
        }
        greyNow_ = false;
    } else if (auto* field = dynamic_cast<GTextField*>(&obj)) {
        // Not drawn in this pass, yet still in the tree: the mark keeps its layout from being
        // dropped at the end of Top.
        if (auto it = texts_.find(field->Id()); it != texts_.end()) {
            it->second.seen = true;
        }
    }
    auto* comp = dynamic_cast<GComponent*>(&obj);
    if (comp == nullptr) {
        return;
    }
    if (comp->Clipping()) {
        // The component's area, as an upright box in viewport pixels.
        glm::vec2 s = comp->Size();
        // All four corners are needed, because under rotation any of them can be the extreme one.
        // A turned component is clipped to the upright box around it: a 100 x 100 one at 45
        // degrees gets a box about 141 wide.
        glm::vec2 c[4] = {Apply(f.matrix, {0, 0}), Apply(f.matrix, {s.x, 0}), Apply(f.matrix, s),
                          Apply(f.matrix, {0, s.y})};
        glm::vec2 lo = c[0], hi = c[0];
        for (auto& p : c) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        f.clip = Intersect(f.clip, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        // Nothing inside could show, so the children are not walked in either pass.
        if (f.clip.z <= 0 || f.clip.w <= 0) {
            return;
        }
    }
    Frame childFrame = f;
    // Scrolling moves the children the opposite way and leaves the component and its clip in
    // place: with a scroll of 50, a child at y = 60 appears at 10.
    childFrame.matrix = f.matrix * Translate(-comp->ScrollPosition());
    // One kept list per depth of the tree, so that a frame allocates nothing.
    if (orders_.size() <= depth_) {
        orders_.resize(depth_ + 1);
    }
    // Deeper levels may grow orders_: index it afresh each time.
    const size_t level = depth_;
    comp->DrawOrder(orders_[level]);
    ++depth_;
    for (size_t k = 0; k < orders_[level].size(); ++k) {
        GObject* child = orders_[level][k];
        if (child == nullptr) {
            continue;
        }
        // A child of a clipping component that lies wholly outside it is skipped.
        if (comp->Clipping() && child->Rotation() == 0.0f) {
            glm::vec2 p = child->Position() - comp->ScrollPosition();
            // Just unrotated children are tested, because a rotated one can reach beyond its
            // position and size. Towards the left and top the test leaves slack of a second size:
            // a child 50 wide is still walked at x = -60 and skipped at x = -101. A skipped text
            // field is not marked as seen, so it is laid out again when it scrolls back.
            glm::vec2 sz = child->Size() * child->Scale();
            if (p.x > comp->Width() || p.y > comp->Height() || p.x + std::abs(sz.x) + std::abs(sz.x) < 0 ||
                p.y + std::abs(sz.y) + std::abs(sz.y) < 0) {
                continue;
            }
        }
        DrawObject(*child, childFrame, pass);
    }
    // The early returns above all come before the increment, so the depth is back at its old value
    // whenever this method ends.
    --depth_;
}

void UiRenderer::DrawImage(const std::string& path, const glm::mat3& m, glm::vec2 size,
                           const glm::vec4& color, const std::optional<glm::vec4>& grid, bool flipX,
                           bool flipY, float fill, const ui::FlashParams* flash) {
    GpuTexture* tex = TextureFor(path);
    if (tex == nullptr || size.x <= 0 || size.y <= 0) {
        return;
    }
    float tw = float(tex->Width()), th = float(tex->Height());
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) {
        return;
    }
    // Takes a position in texels and gives 0..1 coordinates. Flipping mirrors the lookup and not
    // the quad, so the fill still grows from the image's left edge.
    auto uvOf = [&](glm::vec2 t) {
        glm::vec2 uv = t / glm::vec2(tw, th);
        if (flipX) {
            uv.x = 1 - uv.x;
        }
        if (flipY) {
            uv.y = 1 - uv.y;
        }
        return uv;
    };
    if (!grid || grid->z <= 0 || grid->w <= 0) {
        // Quad and texture are cut by the same share, so a partly filled image is cropped, not
        // squeezed.
        float w = size.x * fill;
        Quad(tex->Id(), m, {0, 0}, {w, size.y}, uvOf({0, 0}), uvOf({tw * fill, th}), color, flash, {0, 0},
             {fill, 1});
        return;
    }
    // Nine slices: the corners keep their size (shrunk together when the image is smaller).
    float l = grid->x, t = grid->y, r = tw - grid->x - grid->z, b = th - grid->y - grid->w;
    // When the corners don't fit they shrink by one factor per axis. With a texture 30 wide,
    // corners of 10 and an image 10 wide, kx is 10 / 20 = 0.5 and xs is 0, 5, 5, 10; the empty
    // middle column is then skipped. The 1 in max avoids dividing by zero when there are no
    // borders.
    float kx = std::min(1.0f, size.x / std::max(1.0f, l + r)),
          ky = std::min(1.0f, size.y / std::max(1.0f, t + b));
    float xs[4] = {0, l * kx, size.x - r * kx, size.x};
    float ys[4] = {0, t * ky, size.y - b * ky, size.y};
    float us[4] = {0, l, tw - r, tw};
    float vs[4] = {0, t, th - b, th};
    float limit = size.x * fill;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i] >= limit || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            float x1 = std::min(xs[i + 1], limit);
            // A column cut by the fill limit takes the matching part of its texels. If it runs
            // from 10 to 90 on screen over texels 10 to 20 and the limit is 50, u1 is 10 + 10 * 40
            // / 80 = 15.
            float u1 = us[i] + (us[i + 1] - us[i]) * (x1 - xs[i]) / (xs[i + 1] - xs[i]);
            Quad(tex->Id(), m, {xs[i], ys[j]}, {x1, ys[j + 1]}, uvOf({us[i], vs[j]}), uvOf({u1, vs[j + 1]}),
                 color, flash, {xs[i] / size.x, ys[j] / size.y}, {x1 / size.x, ys[j + 1] / size.y});
        }
    }
}

void UiRenderer::DrawLoader(engine::ui::GLoader& loader, const Frame& f) {
    using Fill = engine::ui::GLoader::Fill;
    std::string path = loader.TexturePath();
    GpuTexture* tex = TextureFor(path);
    if (tex == nullptr) {
        return;
    }
    glm::vec2 area = loader.Size();
    glm::vec2 natural(float(tex->Width()), float(tex->Height()));
    glm::vec2 size = natural;
    // Both ratios are worked out first; the fill mode picks one, the smaller or neither. A 200 x
    // 100 texture in a 100 x 100 area gives 0.5 and 1, so Scale draws it at 100 x 50.
    float sx = area.x / std::max(1.0f, natural.x), sy = area.y / std::max(1.0f, natural.y);
    switch (loader.FillMode()) {
        case Fill::None:
            break;
        case Fill::Scale:
            size = natural * std::min(sx, sy);
            break;
        case Fill::ScaleFree:
            size = area;
            break;
        case Fill::ScaleMatchWidth:
            size = natural * sx;
            break;
        case Fill::ScaleMatchHeight:
            size = natural * sy;
            break;
    }
    // Centres the picture in the area. The offset is negative when the picture is larger: 200 wide
    // in an area of 100 starts at -50.
    glm::vec2 offset = (area - size) * 0.5f;
    glm::vec4 c = ToVec(loader.Tint());
    c.a *= f.alpha;
    DrawImage(path, f.matrix * Translate(offset), size, c, std::nullopt, false, false, 1.0f, nullptr);
}

void UiRenderer::DrawGraph(engine::ui::GGraph& graph, const Frame& f) {
    using Shape = engine::ui::GGraph::Shape;
    if (graph.GraphShape() == Shape::Empty) {
        return;
    }
    glm::vec2 s = graph.Size();
    glm::vec4 fill = ToVec(graph.FillColor());
    fill.a *= f.alpha;
    glm::vec4 line = ToVec(graph.LineColor());
    line.a *= f.alpha;
    float lw = float(graph.LineSize());
    if (graph.GraphShape() == Shape::Rect) {
        if (lw > 0) {
            // The border is the full rectangle in the line colour with the inset fill laid over
            // it, so the line must go first. Both quads sample the middle of the white texture.
            Quad(white_->Id(), f.matrix, {0, 0}, s, {0.5f, 0.5f}, {0.5f, 0.5f}, line);
            Quad(white_->Id(), f.matrix, {lw, lw}, s - glm::vec2(lw), {0.5f, 0.5f}, {0.5f, 0.5f}, fill);
        } else {
            Quad(white_->Id(), f.matrix, {0, 0}, s, {0.5f, 0.5f}, {0.5f, 0.5f}, fill);
        }
    } else {
        if (lw > 0) {
            Quad(disc_->Id(), f.matrix, {0, 0}, s, {0, 0}, {1, 1}, line);
        }
        // Any shape other than Rect and Empty uses the disc stretched to the object's size, so
        // unequal sides give an ellipse. Without a line the inset is zero and the fill covers it
        // all.
        Quad(disc_->Id(), f.matrix, {lw, lw}, s - glm::vec2(lw), {0, 0}, {1, 1}, fill);
    }
}

void UiRenderer::DrawText(engine::ui::GTextField& field, const Frame& f) {
    using engine::ui::GTextField;
    const std::string& content = field.TextRef();
    if (content.empty()) {
        return;
    }
    TextStyle style;
    style.size = float(field.FontSize());
    style.color = ToVec(field.TextColor());
    style.bold = field.Bold();
    // Zero stands for no wrapping; the steps below also use it to tell single-line fields apart.
    style.maxWidth = field.SingleLine() ? 0.0f : field.Width();
    style.align = field.HorizontalAlign() == GTextField::Align::Center  ? TextAlign::Center
                  : field.HorizontalAlign() == GTextField::Align::Right ? TextAlign::Right
                                                                        : TextAlign::Left;
    // Sharp glyphs: rasterise at the pixel size the text will cover.
    float pixelScale = scale_ * std::max(std::abs(field.Scale().x), std::abs(field.Scale().y));
    // Laid out again only when the text, its style or the glyph atlas changed.
    TextCache& cache = texts_[field.Id()];
    cache.seen = true;
    // Colour is part of the key because the quads of a layout carry their own colour.
    bool same = cache.laidOut && cache.content == content && cache.size == style.size &&
                cache.maxWidth == style.maxWidth && cache.align == int(style.align) &&
                cache.bold == style.bold && cache.pixelScale == pixelScale && cache.color == style.color;
    if (!same || cache.generation != text_.Atlas().Generation()) {
        // A line too wide for its field is drawn at the size that fits.
        cache.layout = field.ShrinkToFit() && style.maxWidth <= 0
                           ? text_.LayoutToFit(content, style, field.Width(), pixelScale)
                           : text_.Layout(content, style, pixelScale);
        cache.content = content;
        cache.size = style.size;
        cache.maxWidth = style.maxWidth;
        cache.align = int(style.align);
        cache.bold = style.bold;
        cache.pixelScale = pixelScale;
        cache.color = style.color;
        cache.laidOut = true;
        // Taken from the layout itself, so the next comparison is against the atlas state that
        // layout was recorded with.
        cache.generation = cache.layout.generation;
    }
    const TextLayout& layout = cache.layout;
    // In a single-line field this is just the text's width, used for the alignment: 120 in a field
    // of 200 starts at 40 when centred and at 80 when right-aligned. Wrapped text gets no
    // horizontal shift here.
    float boxW = style.maxWidth > 0 ? std::max(style.maxWidth, layout.size.x) : layout.size.x;
    glm::vec2 origin(0.0f);
    if (style.maxWidth <= 0) {
        // One line: align within the field's width.
        origin.x = style.align == TextAlign::Center  ? (field.Width() - boxW) * 0.5f
                   : style.align == TextAlign::Right ? field.Width() - boxW
                                                     : 0.0f;
    }
    if (field.VerticalAlign() == GTextField::VertAlign::Middle) {
        origin.y = (field.Height() - layout.size.y) * 0.5f;
    } else if (field.VerticalAlign() == GTextField::VertAlign::Bottom) {
        origin.y = field.Height() - layout.size.y;
    }
    GLuint atlas = text_.Atlas().Texture()->Id();
    glm::mat3 m = f.matrix * Translate(origin);
    if (field.StrokeSize() > 0) {
        glm::vec4 sc = ToVec(field.StrokeColor());
        sc.a *= f.alpha;
        float s = float(field.StrokeSize());
        const glm::vec2 dirs[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                   {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        // The outline is eight shifted copies of the text, all added before the text so that it
        // lies on top. The diagonals use 0.7 so that their length, about 0.99, matches the
        // straight shifts.
        for (const glm::vec2& d : dirs) {
            for (const TextQuad& q : layout.quads) {
                glm::vec4 c = sc;
                c.a *= q.color.a;
                Quad(atlas, m, q.p0 + d * s, q.p1 + d * s, q.uv0, q.uv1, c);
            }
        }
    }
    for (const TextQuad& q : layout.quads) {
        glm::vec4 c = q.color;
        // The object's alpha goes on a copy, not into the cached layout, so fading text does not
        // need a new layout.
        c.a *= f.alpha;
        Quad(atlas, m, q.p0, q.p1, q.uv0, q.uv1, c);
    }
}

}  // namespace engine::render
