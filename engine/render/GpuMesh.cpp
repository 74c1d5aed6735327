#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace engine::render {

std::unique_ptr<GpuMesh> GpuMesh::Create(const std::vector<MeshVertex>& vertices,
                                         const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.empty()) {
        return nullptr;
    }
    std::unique_ptr<GpuMesh> m(new GpuMesh());
    m->indexCount = int(indices.size());
    gl::GenVertexArrays(1, &m->vao);
    gl::BindVertexArray(m->vao);
    gl::GenBuffers(1, &m->vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, m->vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    auto attrib = [](GLuint loc, int n, size_t stride, size_t offset) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, GLsizei(stride),
                                reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attrib(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    gl::GenBuffers(1, &m->ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &m->instanceBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, m->instanceBuffer);
    for (GLuint i = 0; i < 4; ++i) {
        attrib(3 + i, 4, sizeof(MeshInstance), offsetof(MeshInstance, model) + i * 4 * sizeof(float));
        gl::VertexAttribDivisor(3 + i, 1);
    }
    attrib(7, 4, sizeof(MeshInstance), offsetof(MeshInstance, color));
    gl::VertexAttribDivisor(7, 1);
    attrib(8, 1, sizeof(MeshInstance), offsetof(MeshInstance, layer));
    gl::VertexAttribDivisor(8, 1);
    gl::BindVertexArray(0);
    return m;
}

GpuMesh::~GpuMesh() {
    if (!gl::Loaded()) {
        return;
    }
    GLuint buffers[] = {vbo, ibo, instanceBuffer};
    gl::DeleteBuffers(3, buffers);
    gl::DeleteVertexArrays(1, &vao);
}

void GpuMesh::DrawInstanced(const std::vector<MeshInstance>& instances) {
    if (instances.empty()) {
        return;
    }
    gl::BindVertexArray(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t bytes = instances.size() * sizeof(MeshInstance);
    if (bytes > instanceCapacity) {
        instanceCapacity = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
    gl::DrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    gl::BindVertexArray(0);
}

}  // namespace engine::render
