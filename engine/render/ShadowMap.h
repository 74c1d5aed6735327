#pragma once

#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/render/Gl.h"

namespace engine::render {

// The light's depth picture of the shadow casters: a square depth texture
// sampled with comparison (sampler2DShadow). It remembers the light matrix it
// was drawn with, so an unchanged board is not drawn into it again.
class ShadowMap {
public:
    // Null (and logged) when the driver cannot render depth into a texture.
    static std::unique_ptr<ShadowMap> Create(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the framebuffer, sets the viewport and clears the depth.
    void BeginDraw(const glm::mat4& lightViewProj);
    // False until drawn once, or after Invalidate.
    bool Holds(const glm::mat4& lightViewProj) const { return drawn_ && lightViewProj == drawnWith_; }
    void Invalidate() { drawn_ = false; }
    void Bind(int unit) const;
    int Size() const { return size_; }

private:
    ShadowMap() = default;
    GLuint fbo_ = 0, tex_ = 0;
    int size_ = 0;
    bool drawn_ = false;
    glm::mat4 drawnWith_{1.0f};
};

}  // namespace engine::render
