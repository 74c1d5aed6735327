/*
 * Turns swipes on a UI drag area into rotation of the board root. Touch moves that pass a
 * threshold change targetAngles, and Tick then moves angles part of the way there and turns the
 * scene object by that step, so input and drawing meet in those two vectors. A turning move also
 * switches board input off in GameState, and OnTouchEnd switches it on again. Reset makes both
 * vectors equal, which drops any turn still pending.
 */
#include "game/board/RotateController.h"

#include <algorithm>
#include <cmath>

#include "core/bus/MsgSender.h"
#include "core/ui/BaseWindow.h"
#include "engine/app/ResetRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GComponent.h"
#include "game/board/GameScene.h"
#include "game/state/GameState.h"

namespace game {

bool RotateController::touchOnTile = false;

RotateController::RotateController(core::BaseWindow& owner) : window(&owner) {
    Attach(owner.Component());
}

RotateController::RotateController(const std::shared_ptr<engine::ui::GComponent>& owner) {
    Attach(owner);
}

RotateController::~RotateController() {
    // The handlers added in Attach capture this, so they must go before the controller does. The
    // area is held weakly and may already be gone.
    if (auto area = dragArea.lock()) {
        area->OnTouchBegin().Remove(beginId_);
        area->OnTouchMove().Remove(moveId_);
        area->OnTouchEnd().Remove(endId_);
    }
}

void RotateController::Attach(const std::shared_ptr<engine::ui::GComponent>& owner) {
    if (owner == nullptr) {
        engine::Log::Error("RotateController: no window component to turn the shape from");
        return;
    }
    std::shared_ptr<engine::ui::GObject> area = owner->GetChild("root");
    if (area == nullptr) {
        engine::Log::Warning("RotateController: no child \"root\"; the whole component is the drag area");
        area = owner;
    }
    dragArea = area;
    area->SetDraggable(true);
    // The area is draggable and can move with the finger; this position is where PutAreaHome
    // returns it at the start and end of a touch.
    areaHome = area->Position();
    beginId_ = area->OnTouchBegin().Add([this](engine::ui::EventContext& e) { OnTouchBegin(e.position); });
    moveId_ = area->OnTouchMove().Add([this](engine::ui::EventContext& e) { OnTouchMove(e.position); });
    endId_ = area->OnTouchEnd().Add([this](engine::ui::EventContext&) { OnTouchEnd(); });
}

bool RotateController::Attached() const {
    auto area = dragArea.lock();
    return area != nullptr && !area->IsDisposed();
}

void RotateController::PutAreaHome() {
    if (auto area = dragArea.lock()) {
        area->SetPosition(areaHome);
    }
}

void RotateController::OnTouchBegin(glm::vec2 position) {
    PutAreaHome();
    lastTouch = position;
}

void RotateController::OnTouchMove(glm::vec2 position) {
    const bool onTile = touchOnTile;
    const float s = onTile ? kTileScale : scale;
    // Off a tile, with the default scale and threshold, a move must reach about 1.7 UI units (0.26
    // / 0.15); on a tile it takes 36 (0.36 / 0.01).
    const float limit = onTile ? kTileThreshold : threshold;
    const float dx = (position.x - lastTouch.x) * s;
    const float dy = (position.y - lastTouch.y) * s;
    // Small moves add up: the reference point stays until the move is big enough.
    if (dx * dx + dy * dy < limit * limit) {
        return;
    }
    // Checked before lastTouch changes, so movement made while the guide holds the shape still
    // counts once it lets go.
    if (guideHoldsRotation && guideHoldsRotation()) {
        return;
    }
    lastTouch = position;
    // Vertical movement turns about x and horizontal movement about y.
    targetAngles.x -= dy;
    targetAngles.y -= dx;
    GameState::SetBoardInput(false);
    core::MsgSender::SendNil(core::MsgId::Voxa3DGuide4Stop);
    // The rest of the swipe uses the ordinary scale and threshold.
    touchOnTile = false;
}

void RotateController::OnTouchEnd() {
    GameState::SetBoardInput(true);
    PutAreaHome();
}

void RotateController::Reset(const glm::vec3& startAngles) {
    angles = startAngles;
    targetAngles = startAngles;
}

void RotateController::SetBoardRoot(engine::GameObject* root) {
    boardRoot_ = root != nullptr ? root->Weak() : engine::WeakRef<engine::GameObject>();
}

engine::GameObject* RotateController::BoardRoot() {
    if (engine::GameObject* root = boardRoot_.Get(); root != nullptr && !root->IsDestroyed()) {
        return root;
    }
    // The cached root is unset or destroyed, so it is looked up by name and cached again.
    boardRoot_.Reset();
    if (engine::Scene* scene = engine::Scene::Active()) {
        if (engine::GameObject* found = scene->Find(GameScene::kBoardRootName)) {
            boardRoot_ = found->Weak();
            return found;
        }
    }
    return nullptr;
}

void RotateController::Tick(float deltaMs) {
    // A broken frame time turns nothing.
    const float t = std::isfinite(deltaMs) ? std::clamp(deltaMs * kFollowPerMs, 0.0f, 1.0f) : 0.0f;
    // A 16 ms frame covers 0.416 of the remaining angle; from about 38.5 ms on, t is clamped to 1
    // and the shape lands on the target without overshooting.
    const glm::vec3 next = angles + (targetAngles - angles) * t;
    if (engine::GameObject* root = BoardRoot()) {
        root->GetTransform().Rotate(glm::vec3(next.x - angles.x, next.y - angles.y, 0.0f),
                                    engine::Space::World);
    }
    angles = next;
}

namespace {
const engine::ResetRegistry::Registration kReset{engine::ResetStage::Game, "game::RotateController",
                                                 &RotateController::ResetForTests};
}  // namespace

}  // namespace game
