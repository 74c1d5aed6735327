#include "engine/render/InstanceBuffer.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

static_assert(sizeof(MeshInstance) == InstanceBuffer::kTexels * 4 * sizeof(float),
              "an instance is five RGBA32F texels");

const char* const kInstanceFetchGlsl = R"(
uniform highp sampler2D uInstances;
vec4 InstanceRow(int i, int texel) {
    return texelFetch(uInstances, ivec2((i % 256) * 5 + texel, i / 256), 0);
}
)";

InstanceBuffer::~InstanceBuffer() {
    if (id != 0 && gl::Loaded()) {
        gl::DeleteTextures(1, &id);
    }
}

bool InstanceBuffer::Update(const std::vector<MeshInstance>& instances, int unit) {
    if (id == 0) {
        gl::GenTextures(1, &id);
    }
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, id);
    if (updated && instances.size() == last.size() &&
        (instances.empty() ||
         std::memcmp(instances.data(), last.data(), instances.size() * sizeof(MeshInstance)) == 0)) {
        return false;
    }
    updated = true;
    last = instances;
    if (instances.empty()) {
        return true;
    }
    int rows = int((instances.size() + kPerRow - 1) / kPerRow);
    if (rows > rowsAllocated) {
        rowsAllocated = std::max(rows, rowsAllocated * 2);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPerRow * kTexels, rowsAllocated, 0, GL_RGBA, GL_FLOAT,
                       nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Whole texture rows: the last one padded.
    staging.assign(size_t(rows) * kPerRow, MeshInstance{});
    std::copy(instances.begin(), instances.end(), staging.begin());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPerRow * kTexels, rows, GL_RGBA, GL_FLOAT, staging.data());
    return true;
}

}  // namespace engine::render
