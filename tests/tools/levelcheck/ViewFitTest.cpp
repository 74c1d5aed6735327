#include <gtest/gtest.h>

#include "support/ShippedContentFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/bus/MsgBus.h"
#include "core/data/PlayerPrefsMgr.h"
#include "core/data/Tables.h"
#include "core/data/tables/LevelTable.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardRoot.h"
#include "game/board/BoardView.h"
#include "game/board/CameraCenter.h"
#include "game/board/GameScene.h"
#include "game/layout/LayoutLoader.h"
#include "game/state/GameState.h"
#include "game/tile/PuzzleFixture.h"
#include "game/tile/Voxa3DUI.h"
#include "tools/levelcheck/ViewFit.h"

namespace {

using game::PVec;
using levelcheck::ViewFit;

constexpr int kScreenW = 720;
constexpr int kScreenH = 1280;

// A screen pixel in the view's units: -1 at the left and bottom edges, 1 at the right and top ones.
glm::vec2 ToViewUnits(const glm::vec3& pixel) {
    return {pixel.x / kScreenW * 2.0f - 1.0f, 1.0f - pixel.y / kScreenH * 2.0f};
}

TEST(LevelcheckViewFit, TheRadiusReachesTheFarthestTileCornerFromTheCentre) {
    struct Case {
        std::vector<PVec> layout;
        glm::vec3 center;
        float radius;
    };
    std::vector<PVec> block;
    for (int32_t x = 0; x < 7; ++x) {
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t z = 0; z < 7; ++z) {
                block.push_back(PVec(x, y, z, -1));
            }
        }
    }
    const Case cases[] = {
        {{}, {0, 0, 0}, 0.0f},
        {{PVec(2, 3, 4, -1)}, {2, 3, 4}, 0.87f},
        {{PVec(0, 0, 0, -1), PVec(2, 0, 0, -1)}, {1, 0, 0}, 1.87f},
        {{PVec(-3, 0, 0, -1), PVec(1, 4, 0, -1)}, {-1, 2, 0}, std::sqrt(8.0f) + 0.87f},
        {block, {3, 3, 3}, std::sqrt(27.0f) + 0.87f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ViewFit::Radius(c.layout, c.center), c.radius, 1e-4f) << c.layout.size() << " tiles";
    }
}

// The outline the check works out must be the one the game camera draws: points all over the ball,
// projected by the engine's own camera, reach its edges and never pass them.
TEST(LevelcheckViewFit, TheOutlineMatchesWhatTheEngineCameraProjects) {
    engine::Scene scene;
    engine::GameObject& obj = scene.Create("camera");
    obj.GetTransform().SetPosition(game::GameScene::CameraPosition());
    auto& camera = obj.AddComponent<engine::Camera>();
    camera.SetFieldOfView(game::GameScene::kFieldOfView);
    camera.SetPixelSize(kScreenW, kScreenH);
    ASSERT_NEAR(camera.Aspect(), game::GameScene::kScreenAspect, 1e-6f);

    struct Ball {
        glm::vec3 centre;
        float radius;
    };
    const Ball balls[] = {{{0, 0, 0}, 6.0f}, {{0, 1, 2.5f}, 3.5f}, {{4, -3, 10}, 5.0f}, {{-2, 6, -15}, 2.0f}};
    for (const Ball& b : balls) {
        const ViewFit::Span span =
            ViewFit::Project(game::GameScene::CameraPosition(), game::GameScene::kFieldOfView,
                             game::GameScene::kScreenAspect, b.centre, b.radius);
        float left = 10, right = -10, bottom = 10, top = -10;
        // Every two degrees of latitude and longitude.
        for (int i = 0; i <= 90; ++i) {
            const float lat = static_cast<float>(i) * 3.14159265f / 90.0f;
            for (int j = 0; j < 180; ++j) {
                const float lon = static_cast<float>(j) * 3.14159265f / 90.0f;
                const glm::vec3 p =
                    b.centre + b.radius * glm::vec3(std::sin(lat) * std::cos(lon), std::cos(lat),
                                                    std::sin(lat) * std::sin(lon));
                const glm::vec2 v = ToViewUnits(camera.WorldToScreenPoint(p));
                left = std::min(left, v.x), right = std::max(right, v.x);
                bottom = std::min(bottom, v.y), top = std::max(top, v.y);
            }
        }
        const float tolerance = 0.005f;
        EXPECT_NEAR(span.left, left, tolerance) << b.centre.x << "," << b.centre.y << "," << b.centre.z;
        EXPECT_NEAR(span.right, right, tolerance) << b.centre.x << "," << b.centre.y << "," << b.centre.z;
        EXPECT_NEAR(span.bottom, bottom, tolerance) << b.centre.x << "," << b.centre.y << "," << b.centre.z;
        EXPECT_NEAR(span.top, top, tolerance) << b.centre.x << "," << b.centre.y << "," << b.centre.z;
    }
}

// The rig the game stands for a level: whatever the shape's size and wherever its root, the engine's
// own camera sees the shape's ball take 70 to 90 % of the width, inside the band between the top bar
// and the tray.
TEST(LevelcheckViewFit, TheFittedRigShowsEveryBallInsideThePlayArea) {
    struct Case {
        float radius;
        glm::vec3 root;
    };
    const Case cases[] = {{2.0f, {0, 0, 0}},     {2.5f, {0, 0, 0}}, {4.0f, {0, 1, 0}},
                          {6.07f, {0, 1, 2.5f}}, {7.2f, {0, 0, 3}}, {12.0f, {0, 1, 1}}};
    for (const Case& c : cases) {
        const glm::vec3 rig = game::BoardView::RigPosition(c.radius, c.root, game::GameScene::kFieldOfView,
                                                           game::GameScene::kScreenAspect);
        const ViewFit::Span span = ViewFit::Project(rig, game::GameScene::kFieldOfView,
                                                    game::GameScene::kScreenAspect, c.root, c.radius);
        EXPECT_GE(span.Width(), game::BoardView::kMinFill) << "radius " << c.radius;
        EXPECT_LE(span.Width(), game::BoardView::kMaxFill) << "radius " << c.radius;
        EXPECT_NEAR(span.left + span.right, 0.0f, 1e-4f) << "radius " << c.radius;
        EXPECT_LE(span.top, game::BoardView::PlayAreaTop()) << "radius " << c.radius;
        EXPECT_GE(span.bottom, game::BoardView::PlayAreaBottom()) << "radius " << c.radius;
        EXPECT_LT(rig.z, c.root.z - c.radius) << "radius " << c.radius;
    }
    // No tiles, or a radius that is not a number, stands the rig as for the smallest board.
    const glm::vec3 smallest =
        game::BoardView::RigPosition(game::BoardView::kSmallestRadius, {0, 0, 0}, 50.0f, 0.5625f);
    for (float radius : {0.0f, -3.0f, std::nanf("")}) {
        EXPECT_EQ(game::BoardView::RigPosition(radius, {0, 0, 0}, 50.0f, 0.5625f), smallest) << radius;
    }
}

TEST(LevelcheckViewFit, ABallAroundOrBehindTheCameraFillsTheScreenAndDoesNotFit) {
    const glm::vec3 camera(0, 0, -10);
    for (const glm::vec3 centre : {glm::vec3(0, 0, -10), glm::vec3(0, 0, -9), glm::vec3(1, 0, -20)}) {
        const ViewFit::Span span = ViewFit::Project(camera, 50.0f, 0.5625f, centre, 2.0f);
        EXPECT_FALSE(span.FitsAcross()) << centre.z;
        EXPECT_FALSE(span.FitsUpDown()) << centre.z;
    }
}

// The rig as the game builds it, over the shipped levels: the shape that reaches farthest, turned every
// way, keeps every corner of every tile model on the screen and inside the outline the check allows.
class LevelcheckViewFitRig : public test::ShippedContentFixture {};

TEST_F(LevelcheckViewFitRig, TheWidestShippedShapeStaysOnScreenHoweverItIsTurned) {
    const std::vector<core::Voxa3dLevel>* levels = core::LevelTable::Instance().All();
    ASSERT_NE(levels, nullptr);
    // The level whose shape takes the most of the screen's width (its first shape).
    int32_t widest = 0;
    float widestWidth = 0.0f, widestRadius = 0.0f;
    game::LayoutLoader loader;
    for (const core::Voxa3dLevel& row : *levels) {
        if (!loader.Load(row.ID)) {
            continue;
        }
        const float radius = ViewFit::Radius(game::GameState::play.layout, game::GameState::play.center);
        const ViewFit::Span span = ViewFit::Project(
            game::GameScene::CameraPosition(), game::GameScene::kFieldOfView, game::GameScene::kScreenAspect,
            glm::vec3(0, game::GameState::play.boardRootY, game::GameState::play.boardRootZ), radius);
        if (span.Width() > widestWidth) {
            widest = row.ID, widestWidth = span.Width(), widestRadius = radius;
        }
    }
    ASSERT_GT(widest, 0);
    ASSERT_TRUE(loader.Load(widest));
    // The board built on the game scene for that level, as a level start builds it, its
    // tiles landed; its shape must be the one measured.
    const std::vector<PVec> measured = game::GameState::play.layout;
    scene = std::make_unique<engine::Scene>();
    game::GameScene::Build(*scene);
    engine::GameObject* rootObj = scene->Find(game::GameScene::kBoardRootName);
    engine::GameObject* cameraObj = scene->Find(game::GameScene::kCameraName);
    ASSERT_NE(rootObj, nullptr);
    ASSERT_NE(cameraObj, nullptr);
    auto* camera = cameraObj->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->SetPixelSize(kScreenW, kScreenH);
    game::CameraCenter* rig = game::GameScene::Rig(*scene);
    ASSERT_NE(rig, nullptr);
    // The drop-in's landing clicks go to a bus nobody listens on.
    core::MsgBus bus;
    test::FakePlayWindow window;
    window.rig = rig;
    auto board = std::make_unique<game::BoardRoot>(window, rootObj->GetTransform());
    board->Init();
    rig->FitBoard(game::BoardView::Radius(game::GameState::play.layout, game::GameState::play.center),
                  rootObj->GetTransform().Position());
    const float landMs = game::BoardRoot::DropInSeconds(board->Count()) * 1000.0f + 50.0f;
    for (float t = 0.0f; t < landMs; t += 10.0f) {
        board->Tick(10.0f);
    }
    ASSERT_EQ(board->Count(), measured.size()) << "level " << widest;

    const ViewFit::Span span =
        ViewFit::Project(cameraObj->GetTransform().Position(), camera->FieldOfView(), camera->Aspect(),
                         rootObj->GetTransform().Position(), widestRadius);
    ASSERT_TRUE(span.FitsAcross()) << "level " << widest << " takes " << widestWidth << " of the width";
    const glm::vec3 turns[] = {game::GameScene::BoardStartAngles(),
                               {0, 0, 0},
                               {0, 45, 0},
                               {35.26f, 45, 0},
                               {-35.26f, 45, 0},
                               {90, 0, 45},
                               {60, -120, 30},
                               {-75, 200, -15}};
    // The camera's own view and projection, as WorldToScreenPoint applies them.
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    float left = 10, right = -10, bottom = 10, top = -10;
    for (const glm::vec3& turn : turns) {
        rootObj->GetTransform().SetEulerAngles(turn);
        for (const game::Voxa3DUI* piece : board->Tiles()) {
            engine::GameObject* tile = piece->Visual();
            ASSERT_NE(tile, nullptr);
            ASSERT_TRUE(piece->IsIdle());
            const auto* renderer = tile->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->Mesh(), nullptr);
            const glm::mat4 toClip = viewProjection * tile->GetTransform().LocalToWorldMatrix();
            for (const glm::vec3& vertex : renderer->Mesh()->positions) {
                const glm::vec4 clip = toClip * glm::vec4(vertex, 1.0f);
                ASSERT_GT(clip.w, 0.0f);
                left = std::min(left, clip.x / clip.w), right = std::max(right, clip.x / clip.w);
                bottom = std::min(bottom, clip.y / clip.w), top = std::max(top, clip.y / clip.w);
            }
        }
    }
    EXPECT_GE(left, span.left) << "level " << widest;
    EXPECT_LE(right, span.right) << "level " << widest;
    EXPECT_GE(left, -1.0f) << "level " << widest;
    EXPECT_LE(right, 1.0f) << "level " << widest;
    // The rig stood back for this shape: it fills most of the width and keeps clear of the top bar
    // and the tray.
    EXPECT_GE(span.Width(), game::BoardView::kMinFill) << "level " << widest;
    EXPECT_LE(span.Width(), game::BoardView::kMaxFill) << "level " << widest;
    EXPECT_LE(top, game::BoardView::PlayAreaTop()) << "level " << widest;
    EXPECT_GE(bottom, game::BoardView::PlayAreaBottom()) << "level " << widest;
    board.reset();
}

}  // namespace
