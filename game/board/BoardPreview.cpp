/*
 * Fills the game scene with a still picture of the saved level. Awake runs Build, which reads the
 * level number, loads its layout into GameState::play, places the board root, fits the camera to
 * the shape and then creates one child object per layout point. The data and the model are checked
 * before the scene is touched, so a failed load leaves no half-built board.
 */
#include "game/board/BoardPreview.h"

#include <map>
#include <memory>
#include <string>

#include "core/app/AppParam.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/tables/CubeItemTable.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardView.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"

namespace game {

void BoardPreview::Awake() {
    Build();
}

void BoardPreview::Build() {
    // Level() reports this number even when the steps below give up and no tile is made.
    level_ = core::PlayerPrefsMgr::GetInt(GameState::kLevelKey, 1);
    if (level_ < 1) {
        engine::Log::Warning("BoardPreview: saved level " + std::to_string(level_) +
                             " is not a level; showing 1");
        level_ = 1;
    }
    LayoutLoader loader;
    if (!loader.Load(level_) || GameState::play.layout.empty()) {
        engine::Log::Warning("BoardPreview: level " + std::to_string(level_) + " has no layout to show");
        return;
    }
    std::shared_ptr<const engine::Model> model = engine::Assets::LoadModel("models/Item");
    if (model == nullptr) {
        engine::Log::Error("BoardPreview: the tile model models/Item is missing");
        return;
    }
    engine::Transform& root = GetTransform();
    // The root has to be placed first, because the camera fit below takes its position.
    root.SetPosition({0.0f, GameState::play.boardRootY, GameState::play.boardRootZ});
    engine::Scene& scene = GetGameObject().GetScene();
    if (CameraCenter* rig = GameScene::Rig(scene)) {
        rig->FitBoard(BoardView::Radius(GameState::play.layout, GameState::play.center), root.Position());
    }

    // One material per kind, shared by its tiles.
    std::map<int32_t, std::shared_ptr<engine::Material>> materials;
    tiles_.reserve(GameState::play.layout.size());
    for (const PVec& pos : GameState::play.layout) {
        auto it = materials.find(pos.value);
        if (it == materials.end()) {
            auto material = std::make_shared<engine::Material>();
            // A kind without an icon keeps an untextured material. As that material is stored in
            // the map as well, the warning comes once per kind and not once per tile.
            if (auto texture = core::CubeItemTable::Instance().GetIcon(pos.value)) {
                material->SetMainTexture(std::move(texture));
            } else {
                engine::Log::Warning("BoardPreview: no skin for tile kind " + std::to_string(pos.value));
            }
            it = materials.emplace(pos.value, std::move(material)).first;
        }
        engine::GameObject& tile = scene.Create(kTileName, &root);
        tile.SetLayer(core::AppParam::DefaultLayer);
        engine::Transform& t = tile.GetTransform();
        // Moves the centre of the shape to the root's origin: with the centre at (2, 2, 2), grid
        // point (3, 2, 2) lands at (1, 0, 0).
        t.SetLocalPosition(pos.ToVector3() - GameState::play.center);
        t.SetLocalScale(glm::vec3(kTileSize));
        auto& renderer = tile.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(model);
        renderer.SetSharedMaterial(it->second);
        // Only a weak reference is kept, so the list does not keep a tile alive once the scene
        // drops it.
        tiles_.push_back(tile.Weak());
    }
}

}  // namespace game
