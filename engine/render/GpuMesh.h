#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Per-instance data of the lit mesh shader: world matrix, material colour and
// the texture-array layer of the main texture (-1: untextured).
struct MeshInstance {
    float model[16];
    float color[4];
    float layer;
};

// Vertex and index buffers in a vertex array, with a stream of instances.
// Attribute locations: 0 position, 1 normal, 2 uv, 3..6 model matrix, 7 colour, 8 layer.
class GpuMesh {
public:
    static std::unique_ptr<GpuMesh> Create(const std::vector<MeshVertex>& vertices,
                                           const std::vector<uint32_t>& indices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the instances and draws them all in one call.
    void DrawInstanced(const std::vector<MeshInstance>& instances);
    int IndexCount() const { return indexCount; }

private:
    GpuMesh() = default;
    GLuint vao = 0, vbo = 0, ibo = 0, instanceBuffer = 0;
    int indexCount = 0;
    size_t instanceCapacity = 0;
};

}  // namespace engine::render
