#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/InstanceBuffer.h"

namespace engine::render {

// Whether a set of instances moved together, as a board turns under a swipe:
// one rotation and shift carries every world matrix of `then` onto the one of
// `now` at the same index. The shadow map of a board that only turned a little
// can then be read through that motion instead of being drawn again.
class RigidMotion {
public:
    // True (and motion set) when the lists are the same length, not empty, and
    // one rotation plus translation without scale maps then[i] onto now[i] for all i.
    static bool Find(const std::vector<MeshInstance>& then, const std::vector<MeshInstance>& now,
                     glm::mat4& motion);
    // The angle of the rotation part, in degrees.
    static float AngleDegrees(const glm::mat4& motion);
    // The world matrix an instance's rows describe.
    static glm::mat4 World(const MeshInstance& inst);
};

}  // namespace engine::render
