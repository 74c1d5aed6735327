#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/app/MainScript.h"

namespace engine {
class Scene;
}

namespace game {

class CameraCenter;

// The game scene (engine scene 1): the camera rig with the main camera and the
// fly-box camera, the light, and the empty board root "BoxRoot" the board fills
// with tiles at every level start.
class GameScene {
public:
    static constexpr int kIndex = 1;
    static constexpr const char* kBoardRootName = "BoxRoot";
    static constexpr const char* kCameraName = "Main Camera";
    static constexpr const char* kFlyBoxName = "flyBox";
    static constexpr const char* kLightName = "Directional Light";
    static constexpr float kFieldOfView = 50.0f;
    // The portrait screen the rig is set for (the UI's design size), width over height.
    static constexpr float kScreenAspect = static_cast<float>(core::MainScript::kDesignWidth) /
                                           static_cast<float>(core::MainScript::kDesignHeight);

    // The board root's turn at level start (degrees).
    static glm::vec3 BoardStartAngles() { return {-17.206f, -48.641f, 19.314f}; }
    // Where the rig stands until a level's board is on the root: in front of the board, looking
    // along +z. At every level start the rig moves to fit that level's shape (CameraCenter::FitBoard,
    // BoardView), and the level checker holds every level to that view.
    static glm::vec3 CameraPosition() { return {0.0f, -2.5f, -26.0f}; }
    static glm::vec4 SkyColor() { return {0.55f, 0.84f, 1.0f, 1.0f}; }

    // Registers Build as the builder of scene kIndex.
    static void Register();
    static void Build(engine::Scene& scene);
    // The camera rig of a built game scene, to hand to whoever needs it; nullptr in
    // any other scene.
    static CameraCenter* Rig(const engine::Scene& scene);
};

}  // namespace game
