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
    if (id_ != 0 && gl::Loaded()) {
        gl::DeleteTextures(1, &id_);
    }
}

bool InstanceBuffer::Update(const std::vector<MeshInstance>& instances, int unit) {
    if (id_ == 0) {
        gl::GenTextures(1, &id_);
    }
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, id_);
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
    int rows = int((instances.size() + kPerRow - 1) / kPerRow);
    if (rows > rowsAllocated_) {
        rowsAllocated_ = std::max(rows, rowsAllocated_ * 2);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPerRow * kTexels, rowsAllocated_, 0, GL_RGBA, GL_FLOAT,
                       nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Whole texture rows: the last one padded.
    staging_.assign(size_t(rows) * kPerRow, MeshInstance{});
    std::copy(instances.begin(), instances.end(), staging_.begin());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPerRow * kTexels, rows, GL_RGBA, GL_FLOAT, staging_.data());
    return true;
}

}  // namespace engine::render
