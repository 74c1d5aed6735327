#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace game {

// A grid position of the layout (y is up) with the tile kind that stands there. The kind is a
// "CubeItem" id; -1 means no kind is assigned yet and 0 is invalid.
struct PVec {
    static constexpr int32_t kNoKind = -1;

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t value = kNoKind;

    PVec() = default;
    // Both forms log an error for kind 0; the float form truncates toward zero (and clamps to the
    // integer range, a NaN giving 0).
    PVec(int32_t x, int32_t y, int32_t z, int32_t value);
    PVec(float fx, float fy, float fz, int32_t value);

    glm::vec3 ToVector3() const;
    bool SamePosition(float fx, float fy, float fz) const;
    PVec WithValue(int32_t kind) const;
    // "X=1,Y=2,Z=3,Value=4"
    std::string ToString() const;

    bool operator==(const PVec&) const = default;
};

}  // namespace game
