/*
 * Takes a tile from one local position to another in three straight legs, which Start lays out as
 * corner points and Tick walks in order.
 */
#include "game/tile/TilePath.h"

#include <glm/common.hpp>

#include "core/bus/MsgSender.h"
#include "game/tile/TileMath.h"
#include "game/tile/Voxa3DUI.h"

namespace game {

void TilePath::Start(const glm::vec3& from, const glm::vec3& to) {
    points_ = {glm::vec3(to.x, from.y, from.z), glm::vec3(to.x, to.y, from.z), to};
    legStart_ = from;
    leg_ = 0;
    elapsedMs_ = 0.0f;
    done_ = false;
}

void TilePath::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    tile_.SetVisible(true);
    elapsedMs_ += deltaMs;
    const glm::vec3& point = points_[static_cast<size_t>(leg_)];
    tile_.SetLocalPosition(glm::mix(legStart_, point, Clamp01(elapsedMs_ / kLegMs)));
    if (elapsedMs_ >= kLegMs) {
        // Time beyond the end of a leg is dropped: a 200 ms tick finishes one leg, and the next
        // still takes its full 180 ms.
        elapsedMs_ = 0.0f;
        legStart_ = point;
        ++leg_;
        core::MsgSender::PlayClipSound(kLegSound);
        if (leg_ >= static_cast<int>(points_.size())) {
            done_ = true;
        }
    }
}

}  // namespace game
