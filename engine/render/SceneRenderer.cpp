/*
 * Renders the scene one camera at a time and keeps results per camera so that later calls can skip
 * work. DrawCamera gathers the visible mesh renderers into items, Order turns these into instance
 * rows and per-mesh runs, and DrawRuns issues the draws: first into the shadow map when that is
 * stale, then into the current framebuffer or a kept picture. Particle effects are simulated
 * afresh from their elapsed time and projected to pixels on top. GPU meshes, skin layers and
 * effect templates are made on first need and cached. DrawCamera, Hash and DrawUiParticles refill
 * the same member vectors, so their calls must not overlap.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Model.h"
#include "engine/assets/Texture.h"
#include "engine/log/Log.h"
#include "engine/render/RigidMotion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine::render {
namespace {

// Instance rows come from the InstanceBuffer as attributes (kInstanceAttributesGlsl).
// Colour, layer and the shadow flag are the same on all three corners of a
// triangle: flat.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec2 vLayer;
out vec3 vShadow;
out vec3 vLocal;
flat out vec3 vRow0, vRow1, vRow2;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec4 world = vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
    vNormal = vec3(dot(aRow0.xyz, aNormal), dot(aRow1.xyz, aNormal), dot(aRow2.xyz, aNormal));
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    vLayer = aExtra.xy;
    vLocal = aPos;
    vRow0 = aRow0.xyz;
    vRow1 = aRow1.xyz;
    vRow2 = aRow2.xyz;
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

// Lambert light with a soft ambient term so the unlit sides of a tile stay bright.
// A bevelled box (GpuMesh::Bevelled) takes its normal from the point's offset
// to the inner box, in the mesh's own space, turned by the instance's rows.
const char* kLitFragment = R"(
uniform float uBevel;
uniform vec3 uInnerLo;
uniform vec3 uInnerHi;
uniform sampler2DArray uSkins;
uniform sampler2DShadow uShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uShadowOn;
uniform float uShadowStrength;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec2 vLayer;
in vec3 vShadow;
in vec3 vLocal;
flat in vec3 vRow0, vRow1, vRow2;
out vec4 fragColor;
void main() {
    vec4 tex = vLayer.x >= 0.0 ? texture(uSkins, vec3(vUv, vLayer.x)) : vec4(1.0);
    vec3 n = vNormal;
    if (uBevel > 0.5) {
        vec3 d = vLocal - clamp(vLocal, uInnerLo, uInnerHi);
        n = vec3(dot(vRow0, d), dot(vRow1, d), dot(vRow2, d));
    }
    n = normalize(n);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
    if (uShadowOn > 0.5 && vLayer.y > 0.5 && diffuse > 0.0) {
        vec3 p = vShadow;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            lit = mix(1.0, texture(uShadow, vec3(p.xy, p.z - 0.003)), uShadowStrength);
        }
    }
    float light = uAmbient + (1.0 - uAmbient) * diffuse * lit;
    fragColor = vec4(tex.rgb * vColor.rgb * light * uLightColor, tex.a * vColor.a);
}
)";

// The shadow pass needs positions only.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() {
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uViewProj * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";

// Writes no colour: the depth the rasterizer stores is the pass's whole result.
const char* kDepthFragment = R"(
void main() {}
)";

// The most a board may turn before its shadow map is drawn again (see DrawCamera):
// a shadow cast two tiles away lands about 4 pixels off at a tile size of 60.
constexpr float kShadowFollowDegrees = 2.0f;

// Triangles between two flushes on software GL (see DrawRuns).
constexpr int kFlushTriangles = 10000;

// At most this many cameras keep their rows and shadow map; the least recently drawn goes first.
constexpr size_t kMaxCameraStates = 4;

// Four 64 x 64 sprite cells: soft circle, star, rounded square, ribbon strip.
Image MakeSprites() {
    Image img{256, 64, std::vector<uint8_t>(256 * 64 * 4, 0)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            int cell = x / 64;
            // Sampled at texel centres, so u and v run from -0.984 to 0.984 inside a cell and stay
            // symmetric about its middle.
            float u = (float(x % 64) + 0.5f) / 32.0f - 1.0f, v = (float(y) + 0.5f) / 32.0f - 1.0f;
            float a = 0;
            if (cell == 0) {
                float r = std::sqrt(u * u + v * v);
                // Solid up to r = 2/3, then a linear fade to nothing at r = 1: r = 0.8 gives 0.6.
                a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
            } else if (cell == 1) {
                float ang = std::atan2(v, u) + 1.5707963f;
                float r = std::sqrt(u * u + v * v);
                // 1.2566371 is a fifth of a turn, so the pattern repeats five times. Adding 100
                // keeps the argument of fmod positive, because ang can be as low as a quarter turn
                // below zero. k is 1 in the notches, where the edge lies at 0.45, and 0 at the
                // tips, where it lies at 0.95.
                float k = std::abs(std::fmod(ang / 1.2566371f + 100.0f, 1.0f) - 0.5f) * 2.0f;
                float edge = 0.45f + 0.5f * std::pow(1.0f - k, 2.2f);
                a = std::clamp((edge - r) * 12.0f, 0.0f, 1.0f);
            } else if (cell == 2) {
                float d = std::max(std::abs(u), std::abs(v));
                // The factor 12 makes the edge fade over 1/12 of a unit: full alpha up to d =
                // 0.767, none from 0.85.
                a = std::clamp((0.85f - d) * 12.0f, 0.0f, 1.0f);
            } else {
                a = std::clamp((0.95f - std::abs(u)) * 12.0f, 0.0f, 1.0f) *
                    std::clamp((0.45f - std::abs(v)) * 12.0f, 0.0f, 1.0f);
            }
            uint8_t* p = img.At(x, y);
            // White even where alpha is 0, so mixing neighbouring texels cannot darken a sprite's
            // edge; the shape is in alpha alone.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(a * 255.0f);
        }
    }
    return img;
}

// The first three rows of an affine world matrix (glm stores columns).
void StoreRows(float* out, const glm::mat4& m) {
    // The translation, which glm keeps in m[3], ends up last in each row: a move by (5, 6, 7) sets
    // out[3], out[7] and out[11]. The fourth row of an affine matrix is 0 0 0 1, so it is dropped
    // and the vertex shaders write w = 1 themselves.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[r * 4 + c] = m[c][r];
        }
    }
}

}  // namespace

SceneRenderer::SceneRenderer() {
    // Both vertex shaders read aRow0 to aRow2, which they do not declare, so the instance
    // attribute declarations must be put in front of each.
    lit_ = Shader::Create("lit", std::string(kInstanceAttributesGlsl) + kLitVertex, kLitFragment);
    depthOnly_ =
        Shader::Create("shadow", std::string(kInstanceAttributesGlsl) + kDepthVertex, kDepthFragment);
    sprites_ = GpuTexture::FromImage(MakeSprites(), true, true);
}

SceneRenderer::~SceneRenderer() = default;

// Finds or builds the GPU mesh for a model. The map is keyed by address, so the weak pointer is
// checked as well: a new model allocated where a dead one stood must not get the old mesh. A model
// that cannot be drawn is cached with a null mesh, so later calls return null without building or
// warning again. The order is a running number that gives Order a sort key independent of
// addresses.
GpuMesh* SceneRenderer::MeshFor(const std::shared_ptr<const Model>& model, int& order) {
    auto it = meshes_.find(model.get());
    if (it != meshes_.end() && !it->second.model.expired()) {
        order = it->second.order;
        return it->second.mesh.get();
    }
    std::vector<MeshVertex> verts(model->positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        verts[i].position = model->positions[i];
        // Normals and uvs may be shorter than the positions: the rest get an upward normal and uv
        // (0, 0).
        verts[i].normal = i < model->normals.size() ? model->normals[i] : glm::vec3(0, 1, 0);
        verts[i].uv = i < model->uvs.size() ? model->uvs[i] : glm::vec2(0.0f);
    }
    MeshEntry entry{model, GpuMesh::Create(verts, model->indices), nextMeshOrder_++};
    if (!entry.mesh) {
        Log::Warning("render: model " + model->name + " has no triangles or a bad index; not drawn");
    }
    // Taken before the move below, which leaves entry.mesh empty.
    GpuMesh* mesh = entry.mesh.get();
    order = entry.order;
    meshes_[model.get()] = std::move(entry);
    return mesh;
}

// Finds or uploads the array layer for a texture, as a float because it travels in the instance
// row. -1 means no usable pixels, and the lit shader then uses plain white in place of a skin. A
// texture that is still alive keeps its layer without its pixels being read again.
float SceneRenderer::LayerFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < size_t(texture->width) * size_t(texture->height) * 4) {
        return -1.0f;
    }
    auto it = layers_.find(texture.get());
    if (it != layers_.end() && !it->second.first.expired()) {
        return float(it->second.second);
    }
    Image img{texture->width, texture->height, texture->pixels};
    // A skin whose texture is gone (last level's kinds) gives its layer to the new one.
    int layer = -1;
    // An entry found here has expired: a new texture sits at the dead one's address. Its layer is
    // taken over directly; otherwise the first expired entry of the map gives up its own. The old
    // entry is erased so that two keys never claim one layer.
    if (it != layers_.end()) {
        layer = it->second.second;
        layers_.erase(it);
    } else {
        for (auto old = layers_.begin(); old != layers_.end(); ++old) {
            if (old->second.first.expired()) {
                layer = old->second.second;
                layers_.erase(old);
                break;
            }
        }
    }
    if (layer >= 0) {
        skins_.Replace(layer, img);
    } else {
        layer = skins_.Add(img);
    }
    layers_[texture.get()] = {texture, layer};
    if (size_t(layer) >= layerOpaque_.size()) {
        layerOpaque_.resize(size_t(layer) + 1, false);
    }
    // Every fourth byte from index 3 is an alpha; the scan ends at the first that is not 255.
    // DrawCamera uses the result to decide whether it has to blend.
    bool opaque = true;
    for (size_t a = 3; a < texture->pixels.size() && opaque; a += 4) {
        opaque = texture->pixels[a] == 255;
    }
    layerOpaque_[size_t(layer)] = opaque;
    return float(layer);
}

// Returns the camera's kept state, making one if needed. frame_ counts calls rather than whole
// frames, so each camera gets its own stamp. With four states stamped 5, 6, 7 and 8, a fifth
// camera drops the one stamped 5, along with its rows, shadow map and picture. States are held by
// pointer, so growing the vector does not move them.
SceneRenderer::CameraState& SceneRenderer::StateFor(const Camera& camera) {
    ++frame_;
    for (auto& st : cameras_) {
        if (st->camera == &camera) {
            st->lastFrame = frame_;
            return *st;
        }
    }
    if (cameras_.size() >= kMaxCameraStates) {
        auto oldest = std::min_element(cameras_.begin(), cameras_.end(), [](const auto& a, const auto& b) {
            return a->lastFrame < b->lastFrame;
        });
        cameras_.erase(oldest);
    }
    cameras_.push_back(std::make_unique<CameraState>());
    cameras_.back()->camera = &camera;
    cameras_.back()->lastFrame = frame_;
    return *cameras_.back();
}

// Sorts the list in place, so its scene order is lost afterwards. Mesh comes first to make each
// mesh one contiguous run, then depth. The sequence settles ties, which std::sort would otherwise
// leave in an unspecified order, so equal scenes give equal rows and can be recognised as
// unchanged.
void SceneRenderer::Order(std::vector<Item>& list, std::vector<MeshInstance>& out,
                          std::vector<Run>& outRuns) {
    std::sort(list.begin(), list.end(), [](const Item& a, const Item& b) {
        if (a.meshOrder != b.meshOrder) {
            return a.meshOrder < b.meshOrder;
        }
        if (a.depth != b.depth) {
            return a.depth < b.depth;
        }
        return a.sequence < b.sequence;
    });
    out.clear();
    outRuns.clear();
    for (const Item& it : list) {
        if (outRuns.empty() || outRuns.back().mesh != it.mesh) {
            // The run starts at the row about to be pushed. Meshes A, A, B give the runs A (first
            // 0, count 2) and B (first 2, count 1).
            outRuns.push_back({it.mesh, it.meshOrder, int(out.size()), 0});
        }
        ++outRuns.back().count;
        out.push_back(it.inst);
    }
}

int SceneRenderer::DrawRuns(const InstanceBuffer& rows, const std::vector<Run>& list, Shader* lit) {
    const bool shadowPass = lit == nullptr;
    // On software GL a flush every few thousand triangles lets the worker
    // threads rasterize the nearest tiles while the rest are still being set up.
    const bool flush = gl::SoftwareRasterizer();
    int draws = 0;
    for (const Run& run : list) {
        if (shadowPass) {
            if (run.mesh->Closed()) {
                gl::Enable(GL_CULL_FACE);
            } else {
                gl::Disable(GL_CULL_FACE);
            }
        }
        if (lit != nullptr) {
            lit->Set("uBevel", run.mesh->Bevelled() ? 1.0f : 0.0f);
            lit->Set("uInnerLo", run.mesh->InnerLo());
            lit->Set("uInnerHi", run.mesh->InnerHi());
        }
        int chunk = run.count;
        if (flush) {
            // Instances per flush. A mesh of 300 triangles gives 33, so a run of 100 is drawn as
            // 33, 33, 33 and 1: four draws. The inner max avoids dividing by zero; the outer one
            // keeps the loop advancing when a single instance exceeds the limit.
            chunk = std::max(1, kFlushTriangles / std::max(1, run.mesh->TriangleCount()));
        }
        for (int done = 0; done < run.count; done += chunk) {
            run.mesh->Draw(rows, run.first + done, std::min(chunk, run.count - done));
            if (flush) {
                gl::Flush();
            }
            ++draws;
        }
    }
    return draws;
}

// Works in a fixed order: collect and sort the items, bring the shadow map up to date, decide
// whether the kept picture still holds, draw the meshes if it does not, then add the sprites. Each
// step relies on the one before: the picture's key needs the final shadow lookup and must know
// whether the map was redrawn.
void SceneRenderer::DrawCamera(Scene& scene, Camera& camera, const Viewport& vp, int windowHeight,
                               bool clearColor, QuadBatch& spriteBatch, float timeSeconds) {
    // Reset before the early return, so the Last... getters do not report an earlier call.
    lastInstances_ = 0;
    lastDraws_ = 0;
    lastShadowDrawn_ = false;
    lastPictureReused_ = false;
    if (!Ok()) {
        return;
    }
    CameraState& state = StateFor(camera);
    GLint windowFbo = 0;  // where the frame goes: the window, or a caller's framebuffer
    // The shadow map and the kept picture have targets of their own, so the caller's binding is
    // saved here and used again afterwards.
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFbo);
    glm::mat4 view = camera.ViewMatrix();
    glm::mat4 viewProj = camera.ProjectionMatrix() * view;

    Light* light = nullptr;
    scene.ComponentsOf(lights_);
    for (Light* l : lights_) {
        if (l->IsActiveAndEnabled() && l->Type() == LightType::Directional) {
            light = l;
            break;
        }
    }
    // Without a directional light the scene still gets this fixed direction and white light, but
    // no shadows. The length must be 1 because the shader takes its dot product with a unit normal
    // as the diffuse term.
    glm::vec3 lightDir =
        light ? glm::normalize(light->Direction()) : glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f));
    glm::vec3 lightColor =
        light ? glm::vec3(light->Color()) * std::min(light->Intensity(), 1.6f) : glm::vec3(1.0f);

    // Collect what this camera sees.
    items_.clear();
    casterItems_.clear();
    casterPose_.clear();
    casterMeshes_.clear();
    // Starts inside out so that the first position sets both corners. The values are only used
    // when shadows are on, which requires at least one item.
    glm::vec3 lo(1e30f), hi(-1e30f);
    int sequence = 0;
    bool translucent = false;  // any tile that shows what lies behind it: blend
    scene.ComponentsOf(meshRenderers_);
    for (MeshRenderer* r : meshRenderers_) {
        GameObject& obj = r->GetGameObject();
        if (!r->Enabled() || !obj.ActiveInHierarchy() || !camera.SeesLayer(obj.Layer()) || !r->Mesh()) {
            continue;
        }
        int meshOrder = 0;
        GpuMesh* mesh = MeshFor(r->Mesh(), meshOrder);
        if (mesh == nullptr) {
            continue;
        }
        glm::mat4 world = obj.GetTransform().LocalToWorldMatrix();
        Item item{};
        item.mesh = mesh;
        item.meshOrder = meshOrder;
        item.sequence = sequence++;
        StoreRows(item.inst.rows, world);
        glm::vec4 color(1.0f);
        float layer = -1.0f;
        if (const auto& mat = r->SharedMaterial()) {
            color = mat->Color();
            layer = LayerFor(mat->MainTexture());
        }
        std::copy_n(glm::value_ptr(color), 4, item.inst.color);
        item.inst.layer = layer;
        // One flag for the whole pass: a single item with a tint below 1 or a skin that is not
        // opaque turns blending on for all. Layer -1 is plain white and counts as opaque.
        translucent =
            translucent || color.a < 1.0f ||
            (layer >= 0.0f && (size_t(layer) >= layerOpaque_.size() || !layerOpaque_[size_t(layer)]));
        item.inst.receivesShadows = r->ReceiveShadows() ? 1.0f : 0.0f;
        glm::vec3 pos(world[3]);
        // Depth is taken at the object's origin. The view is left-handed, so a larger z is farther
        // away and an ascending sort puts the nearest first.
        item.depth = (view * glm::vec4(pos, 1.0f)).z;
        item.caster = r->CastShadows();
        lo = glm::min(lo, pos);
        hi = glm::max(hi, pos);
        items_.push_back(item);
        if (item.caster) {
            // The shadow map depends on where casters are, not on their colour or skin;
            // nearest the light first.
            Item c = item;
            c.mesh = &mesh->ShadowCaster();
            c.depth = glm::dot(pos, lightDir);
            std::fill_n(c.inst.color, 4, 0.0f);
            c.inst.layer = 0.0f;
            c.inst.receivesShadows = 0.0f;
            casterItems_.push_back(c);
            // Pose and mesh lists stay in scene order, unlike casterItems_, which Order sorts by
            // distance along the light. RigidMotion::Find compares two poses entry by entry, and a
            // turning board would change the sorted order.
            casterPose_.push_back(c.inst);
            casterMeshes_.push_back(c.mesh);
        }
    }
    Order(items_, rows_, runs_);
    Order(casterItems_, casterRows_, casterRuns_);

    bool shadows = light != nullptr && light->ShadowsOn() && !items_.empty();
    if (shadows && !state.shadowTried) {
        // Set before the attempt, so a shadow map that cannot be created is not tried again on
        // every frame; this camera's state then draws without shadows.
        state.shadowTried = true;
        state.shadow = ShadowMap::Create(shadowSize_);
    }
    shadows = shadows && state.shadow != nullptr;
    glm::mat4 lightViewProj(1.0f);
    // What the camera pass reads the shadow map through: the light's frame, or
    // that frame after the motion that carried the casters since the map was drawn.
    glm::mat4 shadowLookup(1.0f);
    if (shadows) {
        // Fits a sphere around the object origins. Origins from (-3, 0, -3) to (3, 0, 3) have a
        // diagonal of 8.49, so the radius is 4.24 + 1.5 = 5.74. The 1.5 leaves room for the meshes
        // themselves, which reach past their origins. With the eye two radii back, the sphere lies
        // between one and three radii deep, well inside the far plane at four.
        glm::vec3 center = (lo + hi) * 0.5f;
        float radius = glm::length(hi - lo) * 0.5f + 1.5f;
        // lookAt needs an up vector that is not parallel to the view direction, so a nearly
        // vertical light uses z instead of y.
        glm::vec3 up = std::abs(lightDir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAtLH(center - lightDir * radius * 2.0f, center, up);
        lightViewProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.01f, radius * 4.0f) * lightView;
        // Drawn again when a caster moved, came or went, or the light's frame
        // changed; but while all casters turn together (a swipe) by less than
        // kShadowFollowDegrees, the map is read through their motion instead,
        // and drawn again once they rest.
        bool moved = state.casters.Update(casterRows_);
        shadowLookup = lightViewProj;
        bool draw = true;
        glm::mat4 motion(1.0f);
        if (!moved) {
            // Casters at rest: draw only if the map was last read through a motion, or was drawn
            // for another light frame. This is what sharpens the shadows once a swipe ends.
            draw = !state.mapExact || !state.shadow->Holds(lightViewProj);
        } else if (state.shadow->Holds(state.mapLightViewProj) && lightDir == state.mapLightDir &&
                   casterMeshes_ == state.mapMeshes &&
                   RigidMotion::Find(state.mapPose, casterPose_, motion) &&
                   RigidMotion::AngleDegrees(motion) <= kShadowFollowDegrees) {
            // The angle is measured from the pose in which the map was drawn, not from the last
            // frame, because mapPose changes only on a redraw. A swipe of 0.8 degrees a frame is
            // followed at 0.8 and 1.6, and at 2.4 the map is drawn again and the count starts
            // over.
            draw = false;
            state.mapExact = false;
            // The inverse carries a point back to where it was when the map was drawn: a caster
            // point p now stands at motion * p, and the lookup turns that into p before applying
            // the old light frame.
            shadowLookup = state.mapLightViewProj * glm::inverse(motion);
        }
        if (draw) {
            // These four records and mapExact describe the map's contents, so they must change
            // together with the drawing below and nowhere else.
            state.mapPose = casterPose_;
            state.mapMeshes = casterMeshes_;
            state.mapLightViewProj = lightViewProj;
            state.mapLightDir = lightDir;
            state.mapExact = true;
            state.shadow->BeginDraw(lightViewProj);
            gl::Disable(GL_SCISSOR_TEST);
            gl::Disable(GL_BLEND);
            gl::Enable(GL_DEPTH_TEST);
            gl::DepthFunc(GL_LESS);
            gl::Enable(GL_POLYGON_OFFSET_FILL);
            // Pushes the stored depths away from the light so that a lit face does not shadow
            // itself through rounding; the lit shader subtracts a further 0.003 when it compares.
            gl::PolygonOffset(2.0f, 4.0f);
            // Of a closed caster only the faces towards the light can be nearest to it.
            gl::CullFace(GL_BACK);
            gl::FrontFace(GL_CW);
            depthOnly_->Use();
            depthOnly_->Set("uViewProj", lightViewProj);
            DrawRuns(state.casters, casterRuns_, nullptr);
            // DrawRuns switches culling per mesh and leaves it as the last run needed, so it is
            // set back here.
            gl::Disable(GL_CULL_FACE);
            gl::Disable(GL_POLYGON_OFFSET_FILL);
            gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(windowFbo));
            lastShadowDrawn_ = true;
        }
    }

    // Must run on every call that gets here, even if the picture is copied in the end: runs_ index
    // into these rows, and the result tells whether the picture is out of date.
    bool rowsChanged = state.drawn.Update(rows_);
    // The viewport counts y from the top of the window, GL from the bottom: in a window 800 high,
    // y = 50 and height 600 give 800 - 50 - 600 = 150.
    int glY = windowHeight - vp.y - vp.height;

    // The picture this camera kept shows the same board: copy it.
    bool keep = clearColor && gl::SoftwareRasterizer();
    // Tried once per size, so a picture that cannot be created is not attempted again until the
    // viewport is resized.
    if (keep && (state.pictureTriedW != vp.width || state.pictureTriedH != vp.height)) {
        state.pictureTriedW = vp.width;
        state.pictureTriedH = vp.height;
        state.picture = CameraPicture::Create(vp.width, vp.height);
    }
    keep = keep && state.picture != nullptr;
    CameraPicture::Key& key = state.key;
    // Full strength becomes 0.45. A fully shadowed point facing the light then has lit = 0.55 and
    // gets 0.62 + 0.38 * 0.55 = 0.83 of the light instead of 1.
    float shadowStrength = light ? std::clamp(light->ShadowStrength(), 0.0f, 1.0f) * 0.45f : 0.0f;
    if (keep) {
        // The key must hold whatever the mesh pass depends on besides the instance rows and the
        // shadow map's contents, which rowsChanged and lastShadowDrawn_ cover. A new varying
        // uniform in the lit shader belongs here too, or a stale picture would be copied.
        key.viewProj = viewProj;
        key.lightViewProj = shadowLookup;
        key.lightDir = glm::vec4(lightDir, 0.0f);
        key.lightColor = glm::vec4(lightColor, 0.0f);
        key.background = camera.BackgroundColor();
        key.shadow = {shadows ? 1.0f : 0.0f, shadowStrength, 0.0f, 0.0f};
        key.skinsVersion = skins_.Version();
        key.runs.clear();
        for (const Run& run : runs_) {
            // The mesh order stands for the mesh, since its numbers are handed out once while a
            // freed address may come back for another mesh.
            key.runs.insert(key.runs.end(), {run.meshOrder, run.first, run.count});
        }
        bool changed = rowsChanged || lastShadowDrawn_ || !(key == state.lastKey);
        // Suppose a resting board starts to move. Its first changed frame is still drawn into the
        // picture and copied; from the second on the picture is forgotten and the meshes go
        // straight to the framebuffer. The first unchanged frame fills the picture again, and
        // those after it are copies.
        if (!rowsChanged && !lastShadowDrawn_ && state.picture->Shows(key)) {
            state.picture->CopyTo(GLuint(windowFbo), vp.x, glY);
            lastPictureReused_ = true;
            ++picturesCopied_;
            // No draw is issued here, so lastDraws_ stays 0 while the instance count still tells
            // what is on screen.
            lastInstances_ = int(rows_.size());
        } else if (changed && state.changedLastFrame) {
            // Still moving: the picture would be copied no sooner than the
            // board stops, and drawing into it costs a full copy a frame.
            state.picture->Forget();
            keep = false;
        }
        state.changedLastFrame = changed;
        state.lastKey = key;
    }

    if (!lastPictureReused_) {
        // The camera's own part of the window, or the whole of its picture.
        if (keep) {
            state.picture->BeginDraw();
            gl::Disable(GL_SCISSOR_TEST);
        } else {
            gl::Viewport(vp.x, glY, vp.width, vp.height);
            // A clear ignores the viewport but obeys the scissor; without it the other cameras'
            // parts of the window would be wiped.
            gl::Enable(GL_SCISSOR_TEST);
            gl::Scissor(vp.x, glY, vp.width, vp.height);
        }
        // Clearing depth has no effect while depth writes are masked off.
        gl::DepthMask(GL_TRUE);
        gl::ClearDepthf(1.0f);
        if (clearColor) {
            const glm::vec4& bg = camera.BackgroundColor();
            gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            gl::Clear(GL_DEPTH_BUFFER_BIT);
        }
        gl::Disable(GL_SCISSOR_TEST);

        if (!items_.empty()) {
            gl::Enable(GL_DEPTH_TEST);
            gl::DepthFunc(GL_LESS);
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(GL_BACK);
            gl::FrontFace(GL_CW);  // the scene is left-handed: front faces wind clockwise
            // Software GL pays for reading back every covered pixel when blending.
            if (translucent) {
                gl::Enable(GL_BLEND);
            } else {
                gl::Disable(GL_BLEND);
            }
            // Alpha uses factor ONE so that an opaque target stays opaque: source alpha 0.5 over 1
            // gives 0.5 + 0.5 = 1, where SRC_ALPHA would give 0.75.
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            lit_->Use();
            lit_->Set("uViewProj", viewProj);
            // This is the lookup, not the current light frame: the two differ while the map is
            // followed through a motion.
            lit_->Set("uLightViewProj", shadowLookup);
            lit_->Set("uLightDir", lightDir);
            lit_->Set("uLightColor", lightColor);
            lit_->Set("uAmbient", 0.62f);
            lit_->Set("uShadowOn", shadows ? 1.0f : 0.0f);
            lit_->Set("uShadowStrength", shadowStrength);
            // Both units are set even with shadows off: samplers of different types must not share
            // a unit, and both would default to 0.
            lit_->Set("uSkins", 0);
            lit_->Set("uShadow", 1);
            skins_.Bind(0);
            if (state.shadow) {
                state.shadow->Bind(1);
            }
            lastDraws_ = DrawRuns(state.drawn, runs_, lit_.get());
            lastInstances_ = int(rows_.size());
            gl::ActiveTexture(GL_TEXTURE0);
            gl::Disable(GL_CULL_FACE);
            gl::Disable(GL_DEPTH_TEST);
        }
        // The picture is stored before the sprites are added, so effects can play over a board
        // that is merely copied.
        if (keep) {
            state.picture->Drawn(key);
            state.picture->CopyTo(GLuint(windowFbo), vp.x, glY);
        }
    }
    // Set for all paths: the picture and the shadow map may have left a viewport of their own.
    gl::Viewport(vp.x, glY, vp.width, vp.height);

    // World-space effects as sprites facing the camera.
    float focal = float(vp.height) / (2.0f * std::tan(glm::radians(camera.FieldOfView()) * 0.5f));
    // The batch is begun at the first effect that is drawn, and ended only if it was begun.
    bool any = false;
    scene.ComponentsOf(particles_);
    for (ParticleSystem* ps : particles_) {
        GameObject& obj = ps->GetGameObject();
        if (!ps->IsPlaying() || !obj.ActiveInHierarchy() || !camera.SeesLayer(obj.Layer())) {
            continue;
        }
        const ParticleEffect* fx = Effect(ps->Effect());
        if (fx == nullptr || fx->uiSpace) {
            continue;
        }
        if (!any) {
            spriteBatch.Begin(vp, windowHeight, timeSeconds);
            any = true;
        }
        glm::mat4 world = obj.GetTransform().LocalToWorldMatrix();
        float scale = obj.GetTransform().LossyScale().x;
        auto project = [&](glm::vec3 p, glm::vec2& out, float& pxPerUnit) {
            glm::vec4 clip = viewProj * world * glm::vec4(p, 1.0f);
            // Points at or behind the camera plane are skipped, as the division would mirror them
            // or blow them up.
            if (clip.w <= 0.01f) {
                return false;
            }
            glm::vec3 ndc = glm::vec3(clip) / clip.w;
            out = {(ndc.x * 0.5f + 0.5f) * float(vp.width), (0.5f - ndc.y * 0.5f) * float(vp.height)};
            // Pixels per world unit, for sizing sprites. At height 600 and a field of view of 60
            // degrees focal is about 520, so at a distance of 10 a unit covers 52 pixels. An
            // orthographic size of 5 gives 600 / 10 = 60 at any distance.
            pxPerUnit = camera.Orthographic() ? float(vp.height) / (2.0f * camera.OrthographicSize())
                                              : focal / clip.w;
            return true;
        };
        // The seed stays the same through one play, so simulating from the elapsed time continues
        // the same particles each frame without stored state. Another play changes the count and
        // with it the pattern.
        unsigned seed = unsigned(std::hash<std::string>{}(obj.Name())) + unsigned(ps->PlayCount()) * 31u;
        AddSprites(SimulateParticles(*fx, ps->Elapsed(), seed), fx->shape, spriteBatch, project, scale);
    }
    if (any) {
        spriteBatch.End();
    }
}

// Must take in the scene values that DrawCamera reads, or a change would leave the hash as it was.
// Renderers, lights and effects that are switched off are left out, so switching one on or off
// changes what is fed in.
void SceneRenderer::Hash(Scene& scene, FrameHash& hash) {
    Camera::AllByDepth(hashCameras_);
    for (Camera* cam : hashCameras_) {
        hash.Add(cam);
        hash.Add(cam->ViewMatrix());
        hash.Add(cam->ProjectionMatrix());
        hash.Add(cam->CullingMask());
        hash.Add(cam->BackgroundColor());
        hash.Add(cam->ClearsColor());
        hash.Add(cam->FieldOfView());
    }
    scene.ComponentsOf(meshRenderers_);
    for (MeshRenderer* r : meshRenderers_) {
        GameObject& obj = r->GetGameObject();
        if (!r->Enabled() || !obj.ActiveInHierarchy() || !r->Mesh()) {
            continue;
        }
        hash.Add(r);
        // Renderers are not tested against a camera here; their layer and each camera's culling
        // mask go into the hash instead.
        hash.Add(obj.Layer());
        hash.Add(r->Mesh().get());
        hash.Add(obj.GetTransform().LocalToWorldMatrix());
        hash.Add(r->CastShadows());
        hash.Add(r->ReceiveShadows());
        if (const auto& mat = r->SharedMaterial()) {
            hash.Add(mat->Color());
            // Mesh and texture count by address, not by content.
            hash.Add(mat->MainTexture().get());
        }
    }
    scene.ComponentsOf(lights_);
    for (Light* l : lights_) {
        if (!l->IsActiveAndEnabled()) {
            continue;
        }
        hash.Add(l);
        hash.Add(l->Type());
        hash.Add(l->Direction());
        hash.Add(l->Color());
        hash.Add(l->Intensity());
        hash.Add(l->ShadowsOn());
        hash.Add(l->ShadowStrength());
    }
    // An effect's sprites follow from its time since Play, its play count and where it stands.
    scene.ComponentsOf(particles_);
    for (ParticleSystem* ps : particles_) {
        if (ps->IsPlaying() && ps->GetGameObject().ActiveInHierarchy()) {
            hash.Add(ps);
            hash.Add(ps->Elapsed());
            hash.Add(ps->PlayCount());
            hash.Add(ps->GetGameObject().GetTransform().LocalToWorldMatrix());
            hash.Add(ps->GetGameObject().Layer());
            hash.Add(std::hash<std::string>{}(ps->Effect()));
        }
    }
}

void SceneRenderer::DrawUiParticles(Scene& scene, const Viewport& vp, int windowHeight, float uiScale,
                                    QuadBatch& spriteBatch, float timeSeconds) {
    bool any = false;
    scene.ComponentsOf(particles_);
    for (ParticleSystem* ps : particles_) {
        GameObject& obj = ps->GetGameObject();
        if (!ps->IsPlaying() || !obj.ActiveInHierarchy()) {
            continue;
        }
        const ParticleEffect* fx = Effect(ps->Effect());
        if (fx == nullptr || !fx->uiSpace) {
            continue;
        }
        if (!any) {
            spriteBatch.Begin(vp, windowHeight, timeSeconds);
            any = true;
        }
        // UI effects live in design pixels with y up: the UI is y down.
        glm::vec3 origin = obj.GetTransform().Position();
        glm::vec3 scale = obj.GetTransform().LossyScale();
        auto project = [&](glm::vec3 p, glm::vec2& out, float& pxPerUnit) {
            // With the origin at (300, -200), a particle at (10, 20), scale 1 and uiScale 2, the
            // sprite lands at x = 620 and y = 360. The object's rotation plays no part.
            out = glm::vec2(origin.x + p.x * scale.x, -(origin.y + p.y * scale.y)) * uiScale;
            pxPerUnit = uiScale;
            return true;
        };
        unsigned seed = unsigned(std::hash<std::string>{}(obj.Name())) + unsigned(ps->PlayCount()) * 31u;
        AddSprites(SimulateParticles(*fx, ps->Elapsed(), seed), fx->shape, spriteBatch, project, scale.x);
    }
    if (any) {
        spriteBatch.End();
    }
}

// Turns particles into textured quads. The callback gives each one's centre in pixels and the
// pixels per unit there, or false to skip it, which lets world and UI effects share this code.
void SceneRenderer::AddSprites(const std::vector<Particle>& ps, ParticleShape shape, QuadBatch& batch,
                               const std::function<bool(glm::vec3, glm::vec2&, float&)>& project,
                               float sizeScale) {
    // The numbers must match the order of the cells in MakeSprites. Star is cell 1 and so reads u
    // from 0.25 to 0.5.
    int cell = shape == ParticleShape::Circle   ? 0
               : shape == ParticleShape::Star   ? 1
               : shape == ParticleShape::Square ? 2
                                                : 3;
    glm::vec2 uv0(float(cell) / 4.0f, 0.0f), uv1(float(cell + 1) / 4.0f, 1.0f);
    for (const Particle& p : ps) {
        glm::vec2 c;
        float pxPerUnit = 0;
        if (!project(p.position, c, pxPerUnit)) {
            continue;
        }
        float half = p.size * sizeScale * pxPerUnit * 0.5f;
        // A ribbon narrows with its flutter as if it turned over, but keeps at least 15 percent of
        // its width so that it does not vanish.
        float hx = half * (shape == ParticleShape::Ribbon ? std::max(0.15f, p.flutter) : 1.0f);
        float a = glm::radians(p.rotation), cs = std::cos(a), sn = std::sin(a);
        // Rotates in pixel space after projection, so sprites keep facing the viewer; as y points
        // down, a positive angle turns clockwise.
        auto corner = [&](float x, float y) { return c + glm::vec2(x * cs - y * sn, x * sn + y * cs); };
        batch.Add(sprites_->Id(),
                  {corner(-hx, -half), corner(hx, -half), corner(hx, half), corner(-hx, half)}, uv0, uv1,
                  p.color);
    }
}

void SceneRenderer::LoadEffects() {
    // Set first, so the directory is scanned once even if it is missing or holds nothing usable.
    effectsLoaded_ = true;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(Assets::Root()) / "effects";
    // With the error code a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::string path = "effects/" + entry.path().stem().string();
        auto text = Assets::LoadText(path);
        if (!text) {
            continue;
        }
        if (auto fx = ParticleEffect::Parse(*text, path)) {
            // Each effect is stored under its own name and under its path without extension, such
            // as effects/burst for burst.json. emplace keeps an existing entry, so of two files
            // with the same effect name the first one visited wins.
            effects_.emplace(fx->name, *fx);
            effects_.emplace(path, *fx);
        }
    }
}

// Looks in the loaded effects first and then tries the string as a resource path, caching a
// success under that string. Returns null if neither works. The pointer stays valid when more
// effects are added, because inserting into a std::map does not move its elements.
const ParticleEffect* SceneRenderer::Effect(const std::string& nameOrPath) {
    if (!effectsLoaded_) {
        LoadEffects();
    }
    if (auto it = effects_.find(nameOrPath); it != effects_.end()) {
        return &it->second;
    }
    if (auto text = Assets::LoadText(nameOrPath)) {
        if (auto fx = ParticleEffect::Parse(*text, nameOrPath)) {
            return &effects_.emplace(nameOrPath, *fx).first->second;
        }
    }
    return nullptr;
}

}  // namespace engine::render
