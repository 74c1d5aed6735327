/*
 * Moves a tile in a straight line between two local positions.
 */
#include "game/tile/TileSlide.h"

#include <glm/common.hpp>

#include "game/tile/TileMath.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

void TileSlide::Start(const glm::vec3& from, const glm::vec3& to) {
    start_ = from;
    target_ = to;
    elapsedMs_ = 0.0f;
    done_ = false;
}

void TileSlide::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    tile_.SetVisible(true);
    elapsedMs_ += deltaMs;
    // The clamp puts the last tick exactly on the target, however far it runs past the 100 ms.
    tile_.SetLocalPosition(glm::mix(start_, target_, Clamp01(elapsedMs_ / kDurationMs)));
    if (elapsedMs_ >= kDurationMs) {
        done_ = true;
    }
}

}  // namespace game
