#include "engine/render/CameraPicture.h"

#include "engine/log/Log.h"

namespace engine::render {

std::unique_ptr<CameraPicture> CameraPicture::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::unique_ptr<CameraPicture> p(new CameraPicture());
    p->width = width;
    p->height = height;
    gl::GenRenderbuffers(1, &p->color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, p->color);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::GenRenderbuffers(1, &p->depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, p->depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    gl::GenFramebuffers(1, &p->fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, p->fbo);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p->color);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p->depth);
    bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        static bool said = false;
        if (!said) {
            said = true;
            Log::Warning(
                "render: the camera picture framebuffer is incomplete; the board is drawn every frame");
        }
        return nullptr;
    }
    return p;
}

CameraPicture::~CameraPicture() {
    if (gl::Loaded()) {
        gl::DeleteFramebuffers(1, &fbo);
        GLuint rb[] = {color, depth};
        gl::DeleteRenderbuffers(2, rb);
    }
}

void CameraPicture::BeginDraw() {
    valid = false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::Viewport(0, 0, width, height);
}

void CameraPicture::Drawn(const Key& key) {
    shown = key;
    valid = true;
}

void CameraPicture::CopyTo(GLuint target, int x, int y) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine::render
