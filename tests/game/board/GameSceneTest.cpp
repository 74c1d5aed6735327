/*
 * Builds the game scene on shipped content and checks it before and after a level's board is put
 * on it. The fixture finds the board root and hands the scene's rig to a fake play window. One
 * case looks at the bare scene; the other loads level 1, builds the board from that window and the
 * root's transform, and examines the tile models. The layout has to be loaded before the board's
 * Init, because the tiles come from the shared play state that the loader fills.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "core/bus/ObjectPool.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/BoardRoot.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"
#include "game/tile/PuzzleFixture.h"
#include "game/tile/Voxa3DUI.h"
#include "support/ShippedContentFixture.h"

namespace {

// The game scene as the game loads it, and the board a level start builds on it.
class GameSceneBuilt : public test::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        scene = std::make_unique<engine::Scene>();
        game::GameScene::Build(*scene);
        root_ = scene->Find(game::GameScene::kBoardRootName);
        ASSERT_NE(root_, nullptr);
        window_.rig = game::GameScene::Rig(*scene);
    }
    void TearDown() override {
        // The board was built on the root's transform, so it goes while the scene is still there;
        // the pool is emptied next, and the base fixture ends last.
        board_.reset();
        core::ObjectPool::Instance().ResetForTests();
        ShippedContentFixture::TearDown();
    }

    engine::GameObject* root_ = nullptr;
    test::FakePlayWindow window_;
    std::unique_ptr<game::BoardRoot> board_;
};

TEST_F(GameSceneBuilt, TheSceneStandsWholeWithAnEmptyTurnedBoardRoot) {
    game::CameraCenter* rig = game::GameScene::Rig(*scene);
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->GameCamera, nullptr);
    ASSERT_NE(rig->FlyBox, nullptr);
    EXPECT_FLOAT_EQ(rig->GameCamera->FieldOfView(), game::GameScene::kFieldOfView);
    engine::GameObject* light = scene->Find(game::GameScene::kLightName);
    ASSERT_NE(light, nullptr);
    EXPECT_NE(light->GetComponent<engine::Light>(), nullptr);
    // Nothing stands on the board root before a level starts.
    EXPECT_EQ(root_->GetTransform().ChildCount(), 0u);
    // The probe turns the start angles into a quaternion through the same Transform code, so the
    // case need not know the order in which the axes are applied.
    engine::Transform& turned = scene->Create("probe").GetTransform();
    turned.SetEulerAngles(game::GameScene::BoardStartAngles());
    const glm::quat expected = turned.Rotation();
    const glm::quat actual = root_->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
    // of 1 or -1 is a match.
    EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-5f);
}

TEST_F(GameSceneBuilt, EveryGridPointOfTheLevelGetsATileModelWithItsKindsSkin) {
    game::LayoutLoader loader;
    ASSERT_TRUE(loader.Load(1)) << loader.Error();
    board_ = std::make_unique<game::BoardRoot>(window_, root_->GetTransform());
    board_->Init();
    // One tile for each point of the layout, none skipped or doubled.
    ASSERT_EQ(board_->Count(), game::GameState::play.layout.size());
    EXPECT_EQ(root_->GetTransform().Position(),
              glm::vec3(0.0f, game::GameState::play.boardRootY, game::GameState::play.boardRootZ));
    // Tiles of one kind show one skin; different kinds differ.
    std::map<int32_t, std::set<const engine::Texture*>> skinsOfKind;
    std::set<const engine::Texture*> skins;
    for (const game::Voxa3DUI* tile : board_->Tiles()) {
        ASSERT_NE(tile->Visual(), nullptr);
        EXPECT_EQ(tile->Visual()->GetTransform().Parent(), &root_->GetTransform());
        const auto* renderer = tile->Visual()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->Mesh(), nullptr);
        ASSERT_NE(renderer->SharedMaterial(), nullptr);
        // Skins are compared by texture address, so tiles of one kind must share the same texture
        // object, not merely equal pictures.
        const engine::Texture* skin = renderer->SharedMaterial()->MainTexture().get();
        ASSERT_NE(skin, nullptr) << tile->pos.ToString();
        skinsOfKind[tile->kind].insert(skin);
        skins.insert(skin);
    }
    for (const auto& [kind, kindSkins] : skinsOfKind) {
        EXPECT_EQ(kindSkins.size(), 1u) << "kind " << kind;
    }
    // With one skin per kind already checked, equal sizes prove that no two kinds share one. If
    // two of three kinds did, there would be 2 skins for 3 kinds.
    EXPECT_EQ(skins.size(), skinsOfKind.size());
}

}  // namespace
