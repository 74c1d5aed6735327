/*
 * Places the camera rig for each board and looks after the markers that the tray tiles turn with.
 * Awake finds the two cameras and adopts markers left by an earlier rig; FitBoard then moves the
 * rig and aims the markers again. Pos and PosRotate are copies taken from the transform, so a move
 * of the rig has to refresh both, as FitBoard does. CreateSlotMarkers aims at PosRotate and
 * therefore relies on Awake or FitBoard having set it.
 */
#include "game/board/CameraCenter.h"

#include <string>

#include "core/app/MainScript.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/BoardView.h"
#include "game/board/GameScene.h"

namespace game {
namespace {

constexpr const char* kMarkerName = "rotate";
// Puts PosRotate three units along +z from the rig: a rig at (0, -2.5, -26) has its markers face
// (0, -2.5, -23).
const glm::vec3 kFacingOffset(0.0f, 0.0f, 3.0f);

}  // namespace

void CameraCenter::Awake() {
    GameCamera = engine::Camera::Main();
    if (GameCamera == nullptr) {
        // The rig itself carries the main camera; before its tag is seen it is still ours.
        GameCamera = GetGameObject().GetComponent<engine::Camera>();
    }
    FlyBox = nullptr;
    if (engine::Transform* fly = GetTransform().Find("flyBox")) {
        FlyBox = fly->GetGameObject().GetComponent<engine::Camera>();
    }
    if (GameCamera == nullptr) {
        engine::Log::Error("CameraCenter: the game scene has no main camera");
    }
    if (FlyBox == nullptr) {
        engine::Log::Error("CameraCenter: the rig has no \"flyBox\" camera");
    }
    Pos = GetTransform().Position();
    PosRotate = Pos + kFacingOffset;
    SizeParam = kSizeParam;
    AdoptSlotMarkers();
}

// The markers outlive the game scene that made them (they hang on "main"): a rig of a
// later game scene takes them over, in the order they were made.
void CameraCenter::AdoptSlotMarkers() {
    engine::Scene& scene = GetGameObject().GetScene();
    size_t found = 0;
    for (size_t i = 0; i < scene.ObjectCount() && found < FlyGos.size(); ++i) {
        engine::GameObject& obj = scene.ObjectAt(i);
        if (!obj.IsDestroyed() && obj.Name() == kMarkerName) {
            FlyGos[found++] = engine::WeakRef<engine::Transform>(&obj.GetTransform(), obj.LifeToken());
        }
    }
    // All or nothing: HasSlotMarkers is satisfied by a single live marker, so keeping a partial
    // set would stop CreateSlotMarkers from making a full one.
    if (found < FlyGos.size()) {
        FlyGos = {};
    }
}

void CameraCenter::FitBoard(float radius, glm::vec3 boardRoot) {
    // The fit uses the camera's current field of view, with the scene's constant as fallback, but
    // always the design aspect rather than that of the device.
    const float fov = GameCamera != nullptr ? GameCamera->FieldOfView() : GameScene::kFieldOfView;
    GetTransform().SetPosition(BoardView::RigPosition(radius, boardRoot, fov, GameScene::kScreenAspect));
    Pos = GetTransform().Position();
    PosRotate = Pos + kFacingOffset;
    for (const auto& marker : FlyGos) {
        if (engine::Transform* t = marker.Get()) {
            t->LookAt(PosRotate);
        }
    }
}

float CameraCenter::TrayScale() const {
    // SizeParam is a public field, so zero is caught here before the division.
    if (GameCamera == nullptr || SizeParam == 0.0f) {
        return 0.0f;
    }
    return GameCamera->FieldOfView() / SizeParam;
}

void CameraCenter::SpinMarkers(float deltaMs) {
    // Scaling by elapsed time keeps the speed independent of the frame rate: at 0.03 degrees per
    // millisecond a 16 ms frame adds 0.48 degrees.
    const float degrees = RotateZsp * deltaMs;
    for (const auto& marker : FlyGos) {
        if (engine::Transform* t = marker.Get()) {
            t->Rotate(glm::vec3(0.0f, 0.0f, 1.0f), degrees, engine::Space::Self);
        }
    }
}

engine::Transform* CameraCenter::Marker(int i) const {
    // The range is checked before the cast, which would turn a negative index into a huge one.
    if (i < 0 || i >= kSlotCount) {
        return nullptr;
    }
    return FlyGos[static_cast<size_t>(i)].Get();
}

void CameraCenter::CreateSlotMarkers(std::span<const glm::vec3> points) {
    if (HasSlotMarkers()) {
        return;
    }
    // The loop below reads points[i] for every slot, so a short span has to be refused before
    // anything is created. Points beyond the seventh are ignored.
    if (points.size() < static_cast<size_t>(kSlotCount)) {
        engine::Log::Error("CameraCenter: " + std::to_string(points.size()) +
                           " slot points for the tray's 7 slots; no markers made");
        return;
    }
    engine::Scene* scene = engine::Scene::Active();
    if (scene == nullptr) {
        engine::Log::Error("CameraCenter: no scene to put the slot markers in");
        return;
    }
    engine::Transform* parent = nullptr;
    if (core::MainScript::iinst != nullptr) {
        parent = &core::MainScript::iinst->GetTransform();
    } else if (engine::GameObject* main = scene->FindIncludingInactive("main")) {
        parent = &main->GetTransform();
    } else {
        engine::Log::Warning("CameraCenter: no object \"main\"; the slot markers stand alone");
    }
    for (size_t i = 0; i < FlyGos.size(); ++i) {
        engine::GameObject& marker = scene->Create(kMarkerName, parent);
        // A marker without a parent has nothing to carry it over a scene change, so it is marked
        // to survive by itself.
        if (parent == nullptr) {
            marker.MarkDontDestroyOnLoad();
        }
        engine::Transform& t = marker.GetTransform();
        t.SetPosition(points[i]);
        t.LookAt(PosRotate);
        // The life token lets the reference come back as null once the marker is gone, which is
        // why every user of FlyGos tests Get().
        FlyGos[i] = engine::WeakRef<engine::Transform>(&t, marker.LifeToken());
    }
}

bool CameraCenter::HasSlotMarkers() const {
    for (const auto& marker : FlyGos) {
        if (marker.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace game
