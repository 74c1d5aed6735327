#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Shader.h"
#include "engine/render/Viewport.h"

namespace engine {
class Camera;
class Scene;
struct Model;
struct Texture;
}  // namespace engine

namespace engine::render {

// Draws what one camera sees of the scene: every mesh renderer on a layer in
// the camera's mask, lit by the scene's directional light (with a shadow map
// when the light's shadows are on), tinted by its material colour, textured
// from one texture array so that each mesh is one instanced draw, sorted
// nearest first so the depth test skips the faces of buried tiles. World-space
// particle effects are drawn as camera-facing sprites on top.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    bool Ok() const { return lit != nullptr; }

    // clearColor: clear to the camera's background first (else depth only).
    void DrawCamera(Scene& scene, Camera& camera, const Viewport& viewport, int windowHeight, bool clearColor,
                    QuadBatch& sprites, float timeSeconds);
    // UI-space effects (confetti, UI bursts) in design pixels over the UI.
    void DrawUiParticles(Scene& scene, const Viewport& viewport, int windowHeight, float uiScale,
                         QuadBatch& sprites, float timeSeconds);

    // Effect templates by name (as the effect table names them) or resource path.
    const ParticleEffect* Effect(const std::string& nameOrPath);

    int LastInstanceCount() const { return lastInstances; }
    int LastDrawCalls() const { return lastDraws; }
    GLuint SpriteTexture() const { return sprites ? sprites->Id() : 0; }

private:
    struct MeshEntry {
        std::weak_ptr<const Model> model;
        std::unique_ptr<GpuMesh> mesh;
    };
    GpuMesh* MeshFor(const std::shared_ptr<const Model>& model);
    float LayerFor(const std::shared_ptr<const Texture>& texture);
    void EnsureShadowMap();
    void LoadEffects();
    void AddSprites(const std::vector<Particle>& ps, ParticleShape shape, QuadBatch& batch,
                    const std::function<bool(glm::vec3, glm::vec2&, float&)>& project, float sizeScale);

    std::unique_ptr<Shader> lit;
    std::unique_ptr<Shader> depthOnly;
    TextureArray skins{256};
    std::map<const Model*, MeshEntry> meshes;
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, int>> layers;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 1024;
    std::unique_ptr<GpuTexture> sprites;
    bool effectsLoaded = false;
    std::map<std::string, ParticleEffect> effects;
    int lastInstances = 0;
    int lastDraws = 0;
};

}  // namespace engine::render
