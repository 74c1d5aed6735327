/*
 * Plays a burst at the tile, then scales it down tick by tick.
 */
#include "game/tile/TileShrink.h"

#include <glm/geometric.hpp>

#include "game/tile/Voxa3DUI.h"
#include "services/fx/BubbleExplosion.h"

namespace game {

void TileShrink::Start(float durationMs) {
    timerMs_ = durationMs;
    reach_ = 0.0f;
    shrunk_ = false;
    startScale_ = tile_.LocalScale();
    services::BubbleExplosion::Play(tile_.Position(), kBurstScale);
    done_ = false;
}

void TileShrink::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    if (!shrunk_) {
        // Reach is taken from the start scale's length: at 1.05 per axis that is about 1.82, and x
        // drops under 0.05 when reach passes about 1.73, after some 315 ms.
        reach_ += kReachPerMs * deltaMs;
        // The start scale moved towards zero by at most reach.
        const float length = glm::length(startScale_);
        glm::vec3 scale(0.0f);
        // This test also keeps a zero start scale from being divided by its length.
        if (length > reach_) {
            scale = startScale_ - startScale_ / length * reach_;
        }
        if (scale.x < kGoneBelow) {
            scale = glm::vec3(0.0f);
            shrunk_ = true;
        }
        tile_.SetLocalScale(scale);
    }
    timerMs_ -= deltaMs;
    if (timerMs_ <= 0.0f && shrunk_) {
        done_ = true;
    }
}

}  // namespace game
