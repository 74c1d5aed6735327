/*
 * Blends a tile's world position, world rotation and local scale from the values Start recorded to
 * those of its home.
 */
#include "game/tile/TileReturn.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/app/AppParam.h"
#include "game/tile/TileMath.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

void TileReturn::Start() {
    startPosition_ = tile_.Position();
    startRotation_ = tile_.Rotation();
    startScale_ = tile_.LocalScale();
    progress_ = 0.0f;
    tile_.SetLayer(core::AppParam::DefaultLayer);
    done_ = false;
}

void TileReturn::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    progress_ += kProgressPerMs * deltaMs;
    const float t = Clamp01(progress_);
    // The anchor is read anew in each tick, so the tile still lands on it if the board has moved
    // meanwhile.
    const glm::vec3 anchorPosition = tile_.AnchorPosition();
    const glm::quat anchorRotation = tile_.AnchorRotation();
    const glm::vec3 position = glm::mix(startPosition_, anchorPosition, t);
    // At t = 1 the blend is the anchor itself, so the tile lands by then at the latest.
    if (glm::distance(position, anchorPosition) < kLandWithin) {
        tile_.SetRotation(anchorRotation);
        tile_.SetLocalScale(Voxa3DUI::DEFULT_SIZE);
        tile_.SetPosition(anchorPosition);
        done_ = true;
        return;
    }
    tile_.SetRotation(BlendRotation(startRotation_, anchorRotation, t));
    tile_.SetLocalScale(glm::mix(startScale_, Voxa3DUI::DEFULT_SIZE, t));
    tile_.SetPosition(position);
}

}  // namespace game
