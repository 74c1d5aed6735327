#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/records/Voxa3Shape.h"
#include "game/layout/LayoutBounds.h"
#include "game/layout/PVec.h"

namespace game {

// The level being played. Nothing of it is saved; a level start replaces all of it at once, so
// the values a level starts from are written here once, at the members.
struct LevelInPlay {
    std::optional<core::Voxa3Shape> shape;
    // Tile positions and kinds, in the layout file's order.
    std::vector<PVec> layout;
    glm::vec3 center{0.0f, 0.0f, 0.0f};
    float boardRootY = 0.0f;
    float boardRootZ = 0.0f;
    // Negative: untimed.
    int32_t timeLimitMs = -1;
    int64_t timeLeftMs = 0;
    // The board has been cleared: the time bar stops.
    bool timerFrozen = false;
    int32_t levelStars = 0;
    int32_t comboCount = 0;
    // Milliseconds left before the combo ends.
    float comboTimeLeft = 0.0f;
    // The last level ended in a win: the next start from the main window costs no life.
    bool levelWon = false;
    // Taps on tiles are accepted: only while the game is in play and the shape is not being turned.
    bool boardInput = false;

    // Takes the centre and board root offsets measured from the layout.
    void SetBounds(const LayoutBounds& bounds) {
        center = bounds.center;
        boardRootY = bounds.boardRootY;
        boardRootZ = bounds.boardRootZ;
    }
};

}  // namespace game
