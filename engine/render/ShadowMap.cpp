/*
 * Makes a depth-only framebuffer and offers its texture to shaders for depth comparison. BeginDraw
 * redirects drawing into it and records the light matrix, which Holds compares later to tell
 * whether a redraw is needed; Bind puts the result on a texture unit. BeginDraw leaves its
 * framebuffer and viewport set, so the caller must restore its own.
 */
#include "engine/render/ShadowMap.h"

#include "engine/log/Log.h"

namespace engine::render {

std::unique_ptr<ShadowMap> ShadowMap::Create(int size) {
    std::unique_ptr<ShadowMap> m(new ShadowMap());
    m->size_ = size;
    gl::GenTextures(1, &m->tex_);
    gl::BindTexture(GL_TEXTURE_2D, m->tex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    // The default minifying filter needs mipmaps, and this texture has one level only.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &m->fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, m->fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m->tex_, 0);
    bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("render: the shadow map framebuffer is incomplete; shadows stay off");
        // Leaving here destroys m, which frees the texture and the framebuffer.
        return nullptr;
    }
    return m;
}

ShadowMap::~ShadowMap() {
    if (gl::Loaded()) {
        gl::DeleteTextures(1, &tex_);
        gl::DeleteFramebuffers(1, &fbo_);
    }
}

void ShadowMap::BeginDraw(const glm::mat4& lightViewProj) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so writing must be enabled before the clear.
    gl::DepthMask(GL_TRUE);
    gl::ClearDepthf(1.0f);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    // Set before the casters are drawn: Holds is already true for this matrix, so a pass that is
    // cut short needs Invalidate.
    drawn_ = true;
    drawnWith_ = lightViewProj;
}

void ShadowMap::Bind(int unit) const {
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl::BindTexture(GL_TEXTURE_2D, tex_);
}

}  // namespace engine::render
