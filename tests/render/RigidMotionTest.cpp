// Which changes of a set of instances count as one rigid motion (the board
// turning or shifting as a whole), and the motion found. No GL needed.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/RigidMotion.h"

namespace {

using engine::render::MeshInstance;
using engine::render::RigidMotion;

// Packs the top three rows of an affine matrix row by row. glm indexes column first, hence
// world[c][r], so the translation lands in rows[3], rows[7] and rows[11]; the dropped bottom row
// is 0 0 0 1.
MeshInstance At(const glm::mat4& world) {
    MeshInstance inst{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            inst.rows[r * 4 + c] = world[c][r];
        }
    }
    return inst;
}

// Eight tiles on a 2 x 2 x 2 grid 1.1 apart: i = 5 stands at (1.1, 0, 1.1), turned 35 degrees. The
// motion multiplies from the left, so it moves the placed tiles as one body about the world origin
// instead of each about its own centre.
std::vector<MeshInstance> Board(const glm::mat4& motion) {
    std::vector<MeshInstance> out;
    for (int i = 0; i < 8; ++i) {
        glm::mat4 tile = glm::translate(glm::mat4(1.0f), glm::vec3(i % 2, (i / 2) % 2, i / 4) * 1.1f);
        tile = glm::rotate(tile, glm::radians(float(i) * 7.0f), glm::vec3(0, 1, 0));
        out.push_back(At(motion * tile));
    }
    return out;
}

TEST(RenderRigidMotion, OneTurnAndShiftOfEveryInstanceIsFoundAndNothingElse) {
    // Applied right to left: the 3 degree turn comes first, then the shift, which leaves the angle
    // as it is.
    const glm::mat4 turn = glm::rotate(glm::translate(glm::mat4(1.0f), {0.5f, -0.2f, 0.3f}),
                                       glm::radians(3.0f), glm::normalize(glm::vec3(0.2f, 1, 0.1f)));
    struct Case {
        const char* what;
        std::function<std::vector<MeshInstance>()> now;
        bool rigid;
        float degrees;
    } cases[] = {
        {"nothing moved", [] { return Board(glm::mat4(1.0f)); }, true, 0.0f},
        {"the board turned and shifted", [&] { return Board(turn); }, true, 3.0f},
        {"one tile moved",
         [&] {
             auto b = Board(turn);
             // Shifts this tile alone along world x, so the other seven still agree on one motion.
             b[5].rows[3] += 0.2f;
             return b;
         },
         false, 0},
        {"the board grew", [] { return Board(glm::scale(glm::mat4(1.0f), glm::vec3(1.1f))); }, false, 0},
        {"the board was mirrored", [] { return Board(glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1))); },
         false, 0},
        {"a tile went",
         [] {
             auto b = Board(glm::mat4(1.0f));
             b.pop_back();
             return b;
         },
         false, 0},
    };
    const std::vector<MeshInstance> then = Board(glm::mat4(1.0f));
    for (const Case& c : cases) {
        // Starts as zeros, so the angle checked below can't come from a leftover identity.
        glm::mat4 motion(0.0f);
        ASSERT_EQ(RigidMotion::Find(then, c.now(), motion), c.rigid) << c.what;
        if (c.rigid) {
            EXPECT_NEAR(RigidMotion::AngleDegrees(motion), c.degrees, 1e-2f) << c.what;
        }
    }
    glm::mat4 motion(0.0f);
    EXPECT_FALSE(RigidMotion::Find({}, {}, motion)) << "no instances: no motion to follow";
    ASSERT_TRUE(RigidMotion::Find(then, Board(turn), motion));
    // The bottom row is compared too, so the motion must come back as a full 4 x 4 matrix.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(motion[c][r], turn[c][r], 1e-4f);
        }
    }
}

}  // namespace
