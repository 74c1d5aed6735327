#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/InstanceBuffer.h"

namespace engine::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// A mesh on the GPU, drawn instanced: instance i of a draw reads its world
// matrix, colour and skin from row first + i of an InstanceBuffer as
// per-instance attributes. Attribute locations: 0 position, 1 normal, 2 uv,
// 3 to 7 the instance's row.
class GpuMesh {
public:
    static std::unique_ptr<GpuMesh> Create(const std::vector<MeshVertex>& vertices,
                                           const std::vector<uint32_t>& indices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws count instances, rows first to first + count - 1, in one call, in
    // row order: the caller's order (nearest first) is the order the rasterizer sees.
    void Draw(const InstanceBuffer& rows, int first, int count);
    int TriangleCount() const { return indexCount_ / 3; }

    // A box with rounded edges is drawn as a box of 12 triangles whose edges the
    // lit shader rounds in its normals: the normal at a point is the direction
    // from the nearest point of the inner box (InnerLo..InnerHi), as on the
    // rounded mesh, and each side shows the texture as the rounded mesh maps it.
    // Software GL sets up every triangle on the calling thread; the corners of
    // the outline stay square, a few pixels at the size tiles are seen.
    bool Bevelled() const { return bevelled_; }
    glm::vec3 InnerLo() const { return innerLo_; }
    glm::vec3 InnerHi() const { return innerHi_; }
    // That box for a rounded box, wound like it, with its inner box; false (and
    // nothing written) for any other mesh, a box with sharp edges included.
    static bool BevelledBox(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices,
                            std::vector<MeshVertex>& outVertices, std::vector<uint32_t>& outIndices,
                            glm::vec3& innerLo, glm::vec3& innerHi);

    // What to draw into the shadow map in this mesh's place. A box with rounded
    // edges (a tile) casts the shadow of a chamfered box over the flat parts of
    // its sides, 44 triangles instead of 108: it lies inside the tile, so the
    // tile does not shadow its own bevels, and the shadows it casts differ from
    // the tile's own by less than a pixel. Any other mesh casts itself.
    GpuMesh& ShadowCaster() { return proxy_ ? *proxy_ : *this; }
    bool HasChamferShadow() const { return proxy_ != nullptr; }
    // A closed mesh shows only its outside: the chamfered box of a tile's shadow.
    bool Closed() const { return closed_; }

    // Whether a mesh is such a box: every vertex lies near the surface of its
    // bounds (within 8% of the largest side) and, seen along each axis from
    // either side, the triangles facing that way cover at least 90% of the box's side.
    static bool IsRoundedBox(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
    // The chamfered box a rounded box casts its shadow with, wound like the mesh;
    // false (and nothing written) for any other mesh.
    static bool ChamferedCore(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices,
                              std::vector<MeshVertex>& outVertices, std::vector<uint32_t>& outIndices);

private:
    GpuMesh() = default;
    static std::unique_ptr<GpuMesh> Upload(const std::vector<MeshVertex>& vertices,
                                           const std::vector<uint32_t>& indices);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    bool closed_ = false;
    bool bevelled_ = false;
    glm::vec3 innerLo_{0.0f}, innerHi_{0.0f};
    std::unique_ptr<GpuMesh> proxy_;
};

}  // namespace engine::render
