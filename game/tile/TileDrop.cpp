/*
 * Moves a tile from above its home down onto it after a delay. Start places and hides the tile,
 * and Tick then uses up the delay before it advances the fall.
 */
#include "game/tile/TileDrop.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "core/bus/MsgSender.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

void TileDrop::Start(int32_t delayMs, bool withSound) {
    // The home is read before the tile is lifted, as the lift changes its position.
    target_ = tile_.localPos;
    start_ = target_ + glm::vec3(0.0f, kHeight, 0.0f);
    tile_.SetLocalPosition(start_);
    waitMs_ = delayMs;
    elapsedMs_ = 0;
    withSound_ = withSound;
    tile_.SetVisible(waitMs_ < 1);
    done_ = false;
}

void TileDrop::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    const auto step = static_cast<int32_t>(std::floor(deltaMs));
    waitMs_ -= step;
    tile_.SetVisible(waitMs_ < 1);
    if (waitMs_ >= 1) {
        return;
    }
    // The frame that ends the wait also counts in full towards the fall: a 10 ms delay and a 16 ms
    // step give t = 0.16, 5.04 units above home.
    elapsedMs_ += step;
    const float t = std::clamp(static_cast<float>(elapsedMs_) / static_cast<float>(kDurationMs), 0.0f, 1.0f);
    tile_.SetLocalPosition(glm::mix(start_, target_, t));
    if (elapsedMs_ >= kDurationMs) {
        done_ = true;
        if (withSound_) {
            core::MsgSender::PlayClipSound(kLandSound);
        }
    }
}

}  // namespace game
