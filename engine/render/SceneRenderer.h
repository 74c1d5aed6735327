#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraPicture.h"
#include "engine/render/FrameHash.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Viewport.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;
struct Model;
struct Texture;
}  // namespace engine

namespace engine::render {

// Draws what one camera sees of the scene: every mesh renderer on a layer in
// the camera's mask, lit by the scene's directional light (with a shadow map
// when the light's shadows are on), tinted by its material colour, textured
// from one texture array so that each mesh is one instanced draw of all its
// instances (GpuMesh; on software GL split with flushes every 10 000
// triangles), sorted nearest first so the depth test skips the faces of buried
// tiles. World-space particle effects are drawn as camera-facing sprites on top.
//
// Each camera keeps its instance rows and its shadow map between frames: a
// board at rest uploads nothing and its shadow map is not drawn again; only a
// turn, a tile that moves or a changed light does that. On software GL the
// camera that clears the screen also keeps its picture (CameraPicture) and
// copies it while nothing it sees has changed.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    bool Ok() const { return lit_ != nullptr; }

    // clearColor: clear to the camera's background first (else depth only).
    void DrawCamera(Scene& scene, Camera& camera, const Viewport& viewport, int windowHeight, bool clearColor,
                    QuadBatch& sprites, float timeSeconds);
    // Folds into hash what the scene's cameras would draw: the cameras, every
    // mesh renderer that could be seen (where it stands, its mesh, colour and
    // skin), the lights, and the effects that play.
    void Hash(Scene& scene, FrameHash& hash);
    // UI-space effects (confetti, UI bursts) in design pixels over the UI.
    void DrawUiParticles(Scene& scene, const Viewport& viewport, int windowHeight, float uiScale,
                         QuadBatch& sprites, float timeSeconds);

    // Effect templates by name (as the effect table names them) or resource path.
    const ParticleEffect* Effect(const std::string& nameOrPath);

    int LastInstanceCount() const { return lastInstances_; }
    int LastDrawCalls() const { return lastDraws_; }
    // Whether the last DrawCamera drew its shadow map (false: reused or shadows off).
    bool LastDrewShadows() const { return lastShadowDrawn_; }
    // Whether the last DrawCamera copied the picture it kept instead of drawing,
    // and how many times that happened so far.
    bool LastReusedPicture() const { return lastPictureReused_; }
    int PicturesCopied() const { return picturesCopied_; }
    GLuint SpriteTexture() const { return sprites_ ? sprites_->Id() : 0; }

private:
    struct MeshEntry {
        std::weak_ptr<const Model> model;
        std::unique_ptr<GpuMesh> mesh;
        int order = 0;
    };
    // One drawn object of this frame.
    struct Item {
        GpuMesh* mesh;
        int meshOrder;
        float depth;  // along the camera's (or, for the shadow pass, the light's) view
        int sequence;
        bool caster;
        MeshInstance inst;
    };
    // A run of instance rows that share a mesh.
    struct Run {
        GpuMesh* mesh;
        int meshOrder;
        int first, count;
    };
    // What a camera keeps between frames.
    struct CameraState {
        const Camera* camera = nullptr;
        unsigned lastFrame = 0;
        InstanceBuffer drawn;
        InstanceBuffer casters;
        std::unique_ptr<ShadowMap> shadow;
        bool shadowTried = false;
        // The casters (in scene order) and the light as the shadow map was drawn;
        // mapExact: the casters still stand there.
        std::vector<MeshInstance> mapPose;
        std::vector<const GpuMesh*> mapMeshes;
        glm::mat4 mapLightViewProj{1.0f};
        glm::vec3 mapLightDir{0.0f};
        bool mapExact = false;
        std::unique_ptr<CameraPicture> picture;
        // What this frame and the last one showed; whether the last one changed.
        CameraPicture::Key key, lastKey;
        bool changedLastFrame = false;
        int pictureTriedW = 0, pictureTriedH = 0;
    };
    GpuMesh* MeshFor(const std::shared_ptr<const Model>& model, int& order);
    float LayerFor(const std::shared_ptr<const Texture>& texture);
    CameraState& StateFor(const Camera& camera);
    // Sorts items by mesh, then nearest first, and fills rows and runs in that order.
    void Order(std::vector<Item>& list, std::vector<MeshInstance>& rows, std::vector<Run>& runs);
    // lit: the camera pass's shader, which learns each mesh's bevel; null for
    // the shadow pass, where back faces are culled only for closed box casters
    // (any other mesh may be open and cast from its back). The camera pass
    // always culls them.
    int DrawRuns(const InstanceBuffer& rows, const std::vector<Run>& runs, Shader* lit);
    void LoadEffects();
    void AddSprites(const std::vector<Particle>& ps, ParticleShape shape, QuadBatch& batch,
                    const std::function<bool(glm::vec3, glm::vec2&, float&)>& project, float sizeScale);

    std::unique_ptr<Shader> lit_;
    std::unique_ptr<Shader> depthOnly_;
    TextureArray skins_{256};
    std::map<const Model*, MeshEntry> meshes_;
    int nextMeshOrder_ = 0;
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, int>> layers_;
    std::vector<bool> layerOpaque_;  // by layer: every texel's alpha is 255
    int shadowSize_ = 1024;
    std::vector<std::unique_ptr<CameraState>> cameras_;
    unsigned frame_ = 0;
    // Kept between frames so a frame allocates nothing once the board is built.
    std::vector<Item> items_, casterItems_;
    std::vector<Camera*> hashCameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<MeshInstance> casterPose_;  // casters in scene order
    std::vector<const GpuMesh*> casterMeshes_;
    std::vector<MeshInstance> rows_, casterRows_;
    std::vector<Run> runs_, casterRuns_;
    std::unique_ptr<GpuTexture> sprites_;
    bool effectsLoaded_ = false;
    std::map<std::string, ParticleEffect> effects_;
    int lastInstances_ = 0;
    int lastDraws_ = 0;
    bool lastShadowDrawn_ = false;
    bool lastPictureReused_ = false;
    int picturesCopied_ = 0;
};

}  // namespace engine::render
