/*
 * Builds the whole game scene for a saved level and checks what the board preview puts into it.
 * The level goes into the preferences first and the scene is built from there, so a test that
 * swaps an asset has to do it before calling Build. The first test then holds the tiles, index by
 * index, against the layout left in GameState::play. The other two give a level or a layout that
 * cannot be used and expect a scene that still stands.
 */
#include <gtest/gtest.h>

#include "support/ShippedContentFixture.h"

#include <memory>
#include <set>

#include <glm/geometric.hpp>

#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Tables.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardPreview.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"

namespace {

// The game scene built for the saved level, from the shipped tables and layouts.
class BoardPreviewScene : public test::ShippedContentFixture {
protected:
    // The preview belongs to the scene, so the pointer lasts only until the next Build replaces
    // that scene. Null means the board root, or the preview on it, was not found.
    game::BoardPreview* Build(int level) {
        store.SetInt(game::GameState::kLevelKey, level);
        scene = std::make_unique<engine::Scene>();
        game::GameScene::Build(*scene);
        engine::GameObject* root = scene->Find(game::GameScene::kBoardRootName);
        return root != nullptr ? root->GetComponent<game::BoardPreview>() : nullptr;
    }
};

TEST_F(BoardPreviewScene, EveryGridPointOfTheLevelGetsATileWithItsKindsSkin) {
    game::BoardPreview* preview = Build(1);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Level(), 1);
    ASSERT_FALSE(game::GameState::play.layout.empty());
    ASSERT_EQ(preview->TileCount(), game::GameState::play.layout.size());
    engine::Transform& root = preview->GetTransform();
    EXPECT_EQ(root.Position(),
              glm::vec3(0.0f, game::GameState::play.boardRootY, game::GameState::play.boardRootZ));
    std::set<const engine::Texture*> skins;
    for (size_t i = 0; i < preview->TileCount(); ++i) {
        engine::GameObject* tile = preview->Tile(i);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetTransform().Parent(), &root);
        const game::PVec& pos = game::GameState::play.layout[i];
        // Tile i belongs to layout entry i. Taking the layout's centre off each grid point puts
        // the middle of the shape at the root's own position.
        EXPECT_EQ(tile->GetTransform().LocalPosition(), pos.ToVector3() - game::GameState::play.center);
        EXPECT_EQ(tile->GetTransform().LocalScale(), glm::vec3(1.05f));
        auto* renderer = tile->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->Mesh(), nullptr);
        ASSERT_NE(renderer->SharedMaterial(), nullptr);
        ASSERT_NE(renderer->SharedMaterial()->MainTexture(), nullptr) << pos.ToString();
        skins.insert(renderer->SharedMaterial()->MainTexture().get());
    }
    // Tiles of one kind share a skin; different kinds differ.
    std::set<int32_t> kinds;
    for (const game::PVec& pos : game::GameState::play.layout) {
        kinds.insert(pos.value);
    }
    // Textures are compared by address, so a kind that loaded its own copy for each tile would
    // make more skins than kinds.
    EXPECT_EQ(skins.size(), kinds.size());
}

TEST_F(BoardPreviewScene, ASavedLevelBelowOneShowsTheFirstLevel) {
    engine::Log::SetStderr(false);
    game::BoardPreview* preview = Build(-4);
    engine::Log::SetStderr(true);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Level(), 1);
    EXPECT_GT(preview->TileCount(), 0u);
}

TEST_F(BoardPreviewScene, AShapeWithoutALayoutLeavesTheBoardRootEmptyButTheSceneWhole) {
    // Takes the place of level 1's layout file; its one row has two numbers and yields no tile.
    engine::Assets::SetMemoryFile("cfg/layout/1", "1,2\n");
    engine::Log::SetStderr(false);
    game::BoardPreview* preview = Build(1);
    engine::Log::SetStderr(true);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->TileCount(), 0u);
    game::CameraCenter* rig = game::GameScene::Rig(*scene);
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->GameCamera, nullptr);
    EXPECT_NE(scene->Find(game::GameScene::kLightName), nullptr);
}

}  // namespace
