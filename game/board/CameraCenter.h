#pragma once

#include <array>
#include <span>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// The camera rig of the game scene, a component on the rig object that lives as long
// as the scene. It knows the main game camera (the board) and the fly-box camera on
// its child "flyBox" (tiles in flight and in the tray, drawn in front of the windows),
// and the seven slot markers whose turning the tray tiles copy. Whoever needs the rig
// (the tray, the tiles, the game window) is handed it; GameScene::Rig finds it in a
// scene.
class CameraCenter : public engine::Component {
public:
    static constexpr int kSlotCount = 7;
    static constexpr float kSizeParam = 108.69565f;
    static constexpr float kRotateZsp = 0.03f;

    engine::Camera* GameCamera = nullptr;
    engine::Camera* FlyBox = nullptr;
    // The rig's world position, and the point the slot markers face.
    glm::vec3 Pos{0.0f};
    glm::vec3 PosRotate{0.0f};
    // Field of view per unit of tray scale.
    float SizeParam = kSizeParam;
    // The slot markers, children of the root object "main"; empty until created.
    std::array<engine::WeakRef<engine::Transform>, kSlotCount> FlyGos{};
    // Degrees per millisecond the markers spin about their forward axis.
    float RotateZsp = kRotateZsp;

    // The scale of a tile in the tray: the game camera's field of view / SizeParam
    // (0.46 at 50 degrees); 0 without a game camera.
    float TrayScale() const;
    // Turns every marker about its own forward axis by RotateZsp x deltaMs degrees.
    void SpinMarkers(float deltaMs);
    // Creates the seven markers at points, each looking at PosRotate. While they
    // exist later calls do nothing; fewer than seven points make none (logged).
    void CreateSlotMarkers(std::span<const glm::vec3> points);
    // The markers exist (they live on "main", so for the whole run once made).
    bool HasSlotMarkers() const;
    // Marker i, or nullptr (out of range, not made, or gone).
    engine::Transform* Marker(int i) const;

    // Stands the rig back from the board root so that a shape reaching radius from it fills the
    // play area (BoardView), and the markers face the rig's new place. Called at every level start,
    // before the tray computes its slots from the fly-box camera.
    void FitBoard(float radius, glm::vec3 boardRoot);

    // Finds the cameras, and takes over the markers an earlier game scene made.
    void Awake() override;

private:
    void AdoptSlotMarkers();
};

}  // namespace game
