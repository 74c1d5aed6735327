/*
 * Keeps a vertex buffer filled with per-instance rows and aims vertex attributes at them. Update
 * must run before Point, as it creates the buffer; EnableOn is needed once per vertex array, which
 * remembers that state.
 */
#include "engine/render/InstanceBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine::render {

static_assert(sizeof(MeshInstance) == InstanceBuffer::kLocations * 4 * sizeof(float),
              "an instance is five vec4 attributes");

const char* const kInstanceAttributesGlsl = R"(
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aExtra;
)";

InstanceBuffer::~InstanceBuffer() {
    if (id_ != 0 && gl::Loaded()) {
        gl::DeleteBuffers(1, &id_);
    }
}

bool InstanceBuffer::Update(const std::vector<MeshInstance>& instances) {
    if (id_ == 0) {
        gl::GenBuffers(1, &id_);
    }
    // updated_ lets a first, empty list count as a change, though last_ is empty too. The byte
    // comparison also covers the unused floats.
    if (updated_ && instances.size() == last_.size() &&
        (instances.empty() ||
         std::memcmp(instances.data(), last_.data(), instances.size() * sizeof(MeshInstance)) == 0)) {
        return false;
    }
    updated_ = true;
    last_ = instances;
    if (instances.empty()) {
        return true;
    }
    size_t bytes = instances.size() * sizeof(MeshInstance);
    gl::BindBuffer(GL_ARRAY_BUFFER, id_);
    // Growth keeps the same buffer name, so attribute pointers already set stay valid. Going from
    // 10 rows (800 bytes) to 11 (880) allocates 1600.
    if (bytes > bytesAllocated_) {
        bytesAllocated_ = std::max(bytes, bytesAllocated_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytesAllocated_), nullptr, GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
    return true;
}

void InstanceBuffer::Point(int first) const {
    gl::BindBuffer(GL_ARRAY_BUFFER, id_);
    size_t base = size_t(first) * sizeof(MeshInstance);
    for (GLuint k = 0; k < kLocations; ++k) {
        // Byte offset of vec4 k in row first: for first 2 and k 3, 160 + 48 = 208.
        gl::VertexAttribPointer(kFirstLocation + k, 4, GL_FLOAT, GL_FALSE, GLsizei(sizeof(MeshInstance)),
                                reinterpret_cast<const void*>(base + k * 4 * sizeof(float)));
    }
}

// Leaves vertexArray bound.
void InstanceBuffer::EnableOn(GLuint vertexArray) {
    gl::BindVertexArray(vertexArray);
    for (GLuint k = 0; k < kLocations; ++k) {
        gl::EnableVertexAttribArray(kFirstLocation + k);
        gl::VertexAttribDivisor(kFirstLocation + k, 1);
    }
}

}  // namespace engine::render
