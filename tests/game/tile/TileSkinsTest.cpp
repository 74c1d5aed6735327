/*
 * Starts a new harness for each version, reports that version through the host call, then builds
 * one tile and compares its mesh and main texture with the assets expected for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/bus/ObjectPool.h"
#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/tile/Voxa3DUI.h"
#include "support/Harness.h"

namespace {

using game::PVec;
using game::Voxa3DUI;

// The booted game, whose host reports its OS version; a tile of kind 1 ("apple")
// made afterwards takes its model and skin by that version.
TEST(TileSkins, TheModelAndSkinFolderFollowTheVersionTheHostReports) {
    // The rows sit on both sides of two limits: from 21 to 22 the skin folder changes, from 25 to
    // 26 the model does.
    const struct {
        const char* version;
        const char* model;
        const char* skin;
    } cases[] = {
        {nullptr, "models/Item", "skins/apple"},  // Not reported yet: -1.
        {"21", "models/Item", "skins/apple"},    {"22", "models/Item", "skins3/apple"},
        {"25", "models/Item", "skins3/apple"},   {"26", "models/Item2", "skins3/apple"},
    };
    for (const auto& c : cases) {
        test::Harness h;
        if (c.version != nullptr) {
            h.HostCall("ResultOsVersion", std::string(c.version));
        }
        h.Step();
        engine::GameObject& parent = h.App().GetScene().Create("BoxRoot");
        Voxa3DUI* tile = Voxa3DUI::Create(parent.GetTransform(), PVec(0, 0, 0, 1));
        auto* renderer = tile->Visual()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->Mesh(), engine::Assets::LoadModel(c.model)) << (c.version ? c.version : "none");
        EXPECT_EQ(renderer->GetMaterial().MainTexture(), engine::Assets::LoadTexture(c.skin))
            << (c.version ? c.version : "none");
        // If both textures failed to load, two nulls would compare equal above, so a real texture
        // is asked for too.
        EXPECT_NE(renderer->GetMaterial().MainTexture(), nullptr);
        // Goes back to the pool while this round's harness and scene still exist.
        core::ObjectPool::Instance().Release(tile);
    }
}

}  // namespace
