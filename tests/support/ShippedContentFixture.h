#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/data/PlayerPrefsMgr.h"
#include "engine/app/ResetRegistry.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/Scene.h"

namespace test {

// The shipped tables and layouts, an in-memory save and a scene the test builds:
// every static the game state and the camera rig keep starts and ends clean.
class ShippedContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAllForTests();
        core::PlayerPrefsMgr::SetStore(&store);
    }
    void TearDown() override {
        scene.reset();
        engine::ResetRegistry::ResetAllForTests();
    }

    engine::MemoryPrefStore store;
    std::unique_ptr<engine::Scene> scene;
};

}  // namespace test
