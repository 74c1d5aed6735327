#pragma once

#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

// What the mesh shaders know of one drawn object: the first three rows of its
// world matrix (the fourth is 0 0 0 1), its material colour, and its skin's
// texture-array layer (-1: untextured) with whether it receives shadows.
struct MeshInstance {
    float rows[12];
    float color[4];
    float layer;
    float receivesShadows;
    float unused[2];
};

// Instance rows in a float texture (five texels an instance, 256 instances a
// texture row) that vertex shaders read with texelFetch: see kInstanceFetchGlsl.
// An upload of the same rows as last time is skipped, so a board at rest costs
// no transfer.
class InstanceBuffer {
public:
    static constexpr int kPerRow = 256;
    static constexpr int kTexels = 5;

    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Sends the rows when they differ from the previous ones (returns true then)
    // and leaves the texture bound to the texture unit.
    bool Update(const std::vector<MeshInstance>& instances, int unit);

private:
    GLuint id_ = 0;
    int rowsAllocated_ = 0;
    bool updated_ = false;
    std::vector<MeshInstance> last_;
    std::vector<MeshInstance> staging_;
};

// GLSL that fetches instance i's rows: declares uInstances and InstanceRow(i, texel).
extern const char* const kInstanceFetchGlsl;

}  // namespace engine::render
