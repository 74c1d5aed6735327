#pragma once

#include <cstddef>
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

// Instance rows in a vertex buffer, read by the mesh shaders as per-instance
// attributes (locations 3 to 7, see kInstanceAttributesGlsl): on software GL an
// attribute is a plain load where a texel fetch per row ran the sampler's code
// for every vertex. An upload of the same rows as last time is skipped, so a
// board at rest costs no transfer.
class InstanceBuffer {
public:
    static constexpr GLuint kFirstLocation = 3;
    static constexpr GLuint kLocations = 5;

    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Sends the rows when they differ from the previous ones (returns true then).
    bool Update(const std::vector<MeshInstance>& instances);
    // Points the bound vertex array's instance attributes at the rows from
    // first on (OpenGL ES 3.0 has no base instance: a draw of part of the rows
    // starts its attributes there). Leaves the buffer bound to GL_ARRAY_BUFFER.
    void Point(int first) const;
    // Makes a vertex array's instance attributes advance once per instance.
    static void EnableOn(GLuint vertexArray);

private:
    GLuint id_ = 0;
    size_t bytesAllocated_ = 0;
    bool updated_ = false;
    std::vector<MeshInstance> last_;
};

// GLSL that declares the instance attributes: aRow0..aRow2 (the world
// matrix's rows), aColor, and aExtra (layer, receives shadows).
extern const char* const kInstanceAttributesGlsl;

}  // namespace engine::render
