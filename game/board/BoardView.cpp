#include "game/board/BoardView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/app/MainScript.h"

namespace game {

float BoardView::Radius(const std::vector<PVec>& layout, glm::vec3 centre) {
    float far = 0.0f;
    for (const PVec& p : layout) {
        far = std::max(far, glm::length(p.ToVector3() - centre));
    }
    return layout.empty() ? 0.0f : far + kTileHalfDiagonal;
}

float BoardView::TilePixels(float radius) {
    return kFill * static_cast<float>(core::MainScript::kDesignWidth) /
           (2.0f * std::max(radius, kSmallestRadius));
}

glm::vec3 BoardView::RigPosition(float radius, glm::vec3 boardRoot, float fovDegrees, float aspect) {
    if (!(radius > kSmallestRadius)) {
        radius = kSmallestRadius;  // also for NaN
    }
    const float tanHalf = std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    // A ball seen from distance d spans the half-angle a with sin a = r / d; across the screen it
    // takes tan a / (tanHalf x aspect) of the width.
    const float tanA = kFill * tanHalf * aspect;
    const float sinA = tanA / std::sqrt(1.0f + tanA * tanA);
    const float distance = radius / sinA;
    // The ball's centre lands at the play area's middle, in screen units up from the centre.
    const float middle = 0.5f * (PlayAreaTop() + PlayAreaBottom());
    return {boardRoot.x, boardRoot.y - middle * distance * tanHalf, boardRoot.z - distance};
}

}  // namespace game
