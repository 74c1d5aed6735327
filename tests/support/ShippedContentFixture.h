#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Tables.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/Scene.h"
#include "game/board/CameraCenter.h"
#include "game/state/GameState.h"

namespace test {

// The shipped tables and layouts, an in-memory save and a scene the test builds:
// every static the game state and the camera rig keep starts and ends clean.
class ShippedContentFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        scene.reset();
        engine::Scene::ResetForTests();
        engine::Assets::ClearMemoryFiles();
        ResetAll();
        core::PlayerPrefsMgr::SetStore(nullptr);
    }

    engine::MemoryPrefStore store;
    std::unique_ptr<engine::Scene> scene;

private:
    void ResetAll() {
        core::PlayerPrefsMgr::ResetForTests();
        core::PlayerPrefsMgr::SetStore(&store);
        core::Tables::ResetForTests();
        game::GameState::ResetForTests();
        game::CameraCenter::ResetForTests();
    }
};

}  // namespace test
