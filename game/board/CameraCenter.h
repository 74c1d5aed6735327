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

// The camera rig of the game scene. It knows the main game camera (the board) and
// the fly-box camera on its child "flyBox" (tiles in flight and in the tray, drawn
// in front of the windows), and the seven slot markers whose turning the tray tiles
// copy. Everything is static: the tray, the tiles and the game window reach it
// without a reference.
class CameraCenter : public engine::Component {
public:
    static constexpr int kSlotCount = 7;

    static engine::Camera* GameCamera;
    static engine::Camera* FlyBox;
    // The rig's world position, and the point the slot markers face.
    static glm::vec3 Pos;
    static glm::vec3 PosRotate;
    // Field of view per unit of tray scale.
    static float SizeParam;
    // The slot markers, children of the root object "main"; empty until created.
    static std::array<engine::WeakRef<engine::Transform>, kSlotCount> FlyGos;
    // Degrees per millisecond the markers spin about their forward axis.
    static float RotateZsp;

    // The scale of a tile in the tray: the game camera's field of view / SizeParam
    // (0.46 at 50 degrees); 0 without a game camera.
    static float TrayScale();
    // Turns every marker about its own forward axis by RotateZsp x deltaMs degrees.
    static void SpinMarkers(float deltaMs);
    // Creates the seven markers at points, each looking at PosRotate. While they
    // exist later calls do nothing; fewer than seven points make none (logged).
    static void CreateSlotMarkers(std::span<const glm::vec3> points);
    // The markers exist (they live on "main", so for the whole run once made).
    static bool HasSlotMarkers();
    // Marker i, or nullptr (out of range, not made, or gone).
    static engine::Transform* Marker(int i);

    // The statics back to their start values.
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
