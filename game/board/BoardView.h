#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/layout/PVec.h"

namespace game {

// Where the camera rig stands for a level, so that the shape is what the player looks at: the
// shape turns about the board root, so what must stay in view is the ball around the root that
// holds every tile. The rig stands back along -z until that ball takes kFill of the screen's
// width (the field of view stays fixed), and low enough that the ball sits in the middle of the
// play area, the band between the top bar and the tray with the tools below it.
class BoardView {
public:
    // The share of the screen's width the shape's ball takes, and the band it must stay in.
    static constexpr float kFill = 0.8f;
    static constexpr float kMinFill = 0.7f;
    static constexpr float kMaxFill = 0.9f;
    // Shares of the screen's height kept clear of the shape: the top bar (title, stars, the
    // time bar) and, at the bottom, the tray, the tool bar and the banner ad below them.
    static constexpr float kTopBarShare = 0.12f;
    static constexpr float kTrayShare = 0.32f;
    // A tile's farthest corner from its centre: half the diagonal of a unit tile.
    static constexpr float kTileHalfDiagonal = 0.87f;
    // The narrowest a tile may be drawn (design units of the 720-wide screen) for a finger to pick
    // it: a shape whose ball is wider than kFill x 720 / kMinTilePixels tiles is too big to play.
    static constexpr float kMinTilePixels = 40.0f;
    // The ball of a board too small to measure (no tiles).
    static constexpr float kSmallestRadius = 2.0f;

    // The distance from centre (the middle of the layout's bounds, which the board puts at the
    // board root) to the farthest tile corner; 0 for no tiles.
    static float Radius(const std::vector<PVec>& layout, glm::vec3 centre);

    // How wide a tile at the board root is drawn, in design units, when the ball of radius is
    // fitted to the screen (a tile is one unit across).
    static float TilePixels(float radius);

    // The play area's edges in screen units (-1 at the bottom of the screen, 1 at the top).
    static float PlayAreaTop() { return 1.0f - 2.0f * kTopBarShare; }
    static float PlayAreaBottom() { return -1.0f + 2.0f * kTrayShare; }

    // The rig's position for a ball of radius around boardRoot, for a camera looking along +z
    // with a vertical field of view of fovDegrees on a screen aspect wide for 1 high.
    static glm::vec3 RigPosition(float radius, glm::vec3 boardRoot, float fovDegrees, float aspect);
};

}  // namespace game
