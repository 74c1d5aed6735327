/*
 * Builds the game scene in code: the camera rig, the light and the empty board root. Register only
 * hands Build to the engine as the builder of scene kIndex. Within Build, the components that look
 * up others on their object, CameraCenter and LightMgr, are added after the ones they look for.
 * Rig later finds the CameraCenter again for callers that hold only the scene.
 */
#include "game/board/GameScene.h"

#include <vector>

#include "core/app/AppParam.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/CameraCenter.h"
#include "game/board/LightMgr.h"

namespace game {
namespace {

// Layer 3 gives 8, the mask with only bit 3 set. The layer must be within 0 to 31, since a wider
// shift of a 32-bit value is undefined.
constexpr uint32_t LayerBit(int32_t layer) {
    return 1u << static_cast<uint32_t>(layer);
}

void BuildCameraRig(engine::Scene& scene) {
    engine::GameObject& rig = scene.Create(GameScene::kCameraName);
    rig.SetTag("MainCamera");
    rig.GetTransform().SetPosition(GameScene::CameraPosition());
    auto& main = rig.AddComponent<engine::Camera>();
    main.SetFieldOfView(GameScene::kFieldOfView);
    main.SetCullingMask(LayerBit(core::AppParam::DefaultLayer));
    main.SetDepth(0.0f);
    main.SetNearClipPlane(0.3f);
    main.SetFarClipPlane(100.0f);
    main.SetClearsColor(true);
    main.SetBackgroundColor(GameScene::SkyColor());

    // Tiles in flight and in the tray: drawn after the windows, over them.
    engine::GameObject& fly = scene.Create(GameScene::kFlyBoxName, &rig.GetTransform());
    fly.SetLayer(core::AppParam::FlyBoxLayer);
    auto& flyCam = fly.AddComponent<engine::Camera>();
    flyCam.SetFieldOfView(GameScene::kFieldOfView);
    flyCam.SetCullingMask(LayerBit(core::AppParam::FlyBoxLayer));
    flyCam.SetDepth(1.0f);
    flyCam.SetNearClipPlane(0.3f);
    flyCam.SetFarClipPlane(100.0f);
    // This camera draws second, at depth 1 after 0; clearing the colour would wipe out the board
    // already drawn.
    flyCam.SetClearsColor(false);

    rig.AddComponent<CameraCenter>();
}

void BuildLight(engine::Scene& scene) {
    engine::GameObject& obj = scene.Create(GameScene::kLightName);
    // From the upper left, behind the viewer's shoulder.
    obj.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = obj.AddComponent<engine::Light>();
    light.SetType(engine::LightType::Directional);
    light.SetColor({1.0f, 0.97f, 0.92f, 1.0f});
    light.SetIntensity(1.0f);
    // LightMgr switches between Hard and None only; with another shadow type here neither of its
    // branches would ever apply.
    light.SetShadows(engine::LightShadows::Hard);
    light.SetShadowStrength(1.0f);
    obj.AddComponent<LightMgr>();
}

}  // namespace

void GameScene::Register() {
    engine::Scene::SetBuilder(kIndex, &GameScene::Build);
}

void GameScene::Build(engine::Scene& scene) {
    BuildCameraRig(scene);
    BuildLight(scene);
    engine::GameObject& root = scene.Create(kBoardRootName);
    root.GetTransform().SetEulerAngles(BoardStartAngles());
}

CameraCenter* GameScene::Rig(const engine::Scene& scene) {
    for (CameraCenter* rig : scene.ComponentsOf<CameraCenter>()) {
        // A destroyed rig can still be listed, so it is skipped in favour of a live one.
        if (!rig->GetGameObject().IsDestroyed()) {
            return rig;
        }
    }
    return nullptr;
}

}  // namespace game
