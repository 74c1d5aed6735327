/*
 * Keeps a camera's finished image in an offscreen framebuffer and blits its colour into another
 * one. A redraw runs BeginDraw, then the caller's clear and drawing, then Drawn with the key; from
 * then on Shows is true for an equal key and CopyTo is enough. Forget or the next BeginDraw ends
 * that.
 */
#include "engine/render/CameraPicture.h"

#include "engine/log/Log.h"

namespace engine::render {

std::unique_ptr<CameraPicture> CameraPicture::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::unique_ptr<CameraPicture> p(new CameraPicture());
    p->width_ = width;
    p->height_ = height;
    gl::GenRenderbuffers(1, &p->color_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, p->color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::GenRenderbuffers(1, &p->depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, p->depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    // Saved and bound again below, so a picture created in mid-frame does not redirect the
    // caller's drawing.
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    gl::GenFramebuffers(1, &p->fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, p->fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p->color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p->depth_);
    bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        static bool said = false;
        if (!said) {
            said = true;
            Log::Warning(
                "render: the camera picture framebuffer is incomplete; the board is drawn every frame");
        }
        // Dropping p runs the destructor, which deletes the framebuffer and both renderbuffers.
        return nullptr;
    }
    return p;
}

CameraPicture::~CameraPicture() {
    if (gl::Loaded()) {
        gl::DeleteFramebuffers(1, &fbo_);
        GLuint rb[] = {color_, depth_};
        gl::DeleteRenderbuffers(2, rb);
    }
}

void CameraPicture::BeginDraw() {
    // Invalid until Drawn, so a drawing given up halfway is not copied as a finished picture.
    valid_ = false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, width_, height_);
}

void CameraPicture::Drawn(const Key& key) {
    shown_ = key;
    valid_ = true;
}

void CameraPicture::CopyTo(GLuint target, int x, int y) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // The scissor test clips blits too, and a leftover box would cut the copy. It stays off
    // afterwards.
    gl::Disable(GL_SCISSOR_TEST);
    gl::BlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    // Leaves target bound for reading and drawing, so what follows lands on top of the copy.
    gl::BindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine::render
