/*
 * Flies a tile to a given world position while blending its scale and rotation towards those of
 * the tray. Start records where the tile is now, and each Tick builds the placement from that
 * record and the progress, not from the previous frame.
 */
#include "game/tile/TileFly.h"

#include <glm/common.hpp>

#include "core/app/AppParam.h"
#include "engine/scene/Transform.h"
#include "game/board/CameraCenter.h"
#include "game/tile/TileMath.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

void TileFly::Start(const glm::vec3& target, float speed, int32_t slot, float accel, bool markFlying) {
    target_ = target;
    speed_ = speed;
    accel_ = accel;
    slot_ = slot;
    progress_ = 0.0f;
    moving_ = markFlying;
    startRotation_ = tile_.Rotation();
    startPosition_ = tile_.Position();
    startScale_ = tile_.LocalScale();
    const CameraCenter* rig = tile_.Rig();
    targetScale_ = glm::vec3(rig != nullptr ? rig->TrayScale() : 0.0f);
    tile_.SetLayer(core::AppParam::FlyBoxLayer);
    done_ = false;
}

glm::quat TileFly::TargetRotation() const {
    // Without slot markers (a scene with no tray yet) the tile keeps its turn.
    const CameraCenter* rig = tile_.Rig();
    if (engine::Transform* marker = rig != nullptr ? rig->Marker(slot_) : nullptr) {
        return marker->Rotation();
    }
    return startRotation_;
}

void TileFly::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    // Speed is raised before it is used. From rest, with an acceleration of 0.001 and a 16 ms
    // frame, speed is 0.016, progress 0.256 and t 0.032.
    speed_ += accel_ * deltaMs;
    progress_ += speed_ * deltaMs;
    const float t = progress_ / kDistance;
    const float k = Clamp01(t);
    // Looked up on every tick, so the turn follows a marker that rotates during the flight, while
    // position and scale targets stay as Start set them.
    const glm::quat targetRotation = TargetRotation();
    if (t >= 1.0f) {
        // The last step writes the targets themselves, so no overshoot or rounding remains.
        tile_.SetPosition(target_);
        tile_.SetLocalScale(targetScale_);
        tile_.SetRotation(targetRotation);
        speed_ = 0.0f;
        moving_ = false;
        done_ = true;
        return;
    }
    tile_.SetLocalScale(glm::mix(startScale_, targetScale_, k));
    tile_.SetRotation(BlendRotation(startRotation_, targetRotation, k));
    tile_.SetPosition(glm::mix(startPosition_, target_, k));
}

}  // namespace game
