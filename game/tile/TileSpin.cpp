/*
 * Turns a tile in proportion to the elapsed time, so a 16 ms tick adds 0.48 degrees.
 */
#include "game/tile/TileSpin.h"

#include <glm/vec3.hpp>

#include "game/tile/Voxa3DUI.h"

namespace game {

void TileSpin::Tick(float deltaMs) {
    if (done_) {
        return;
    }
    tile_.RotateSelf(glm::vec3(0.0f, 0.0f, 1.0f), kDegreesPerMs * deltaMs);
}

}  // namespace game
