/*
 * Attaches a texture to a GL framebuffer so that drawing can go into it and be read back.
 * generation_ records the context that owns the GL names, which the destructor checks before
 * deleting them. The constructor and ReadPixels restore the framebuffer bound before them, while
 * Bind leaves this one bound.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace sk {

RenderTexture::RenderTexture(int width, int height, bool withStencil)
    : texture_(std::make_shared<Texture>(width, height, TextureFilter::Bilinear)) {
    if (!GraphicsDevice::current() || !texture_->id()) return;
    generation_ = GraphicsDevice::contextGeneration();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->id(), 0);
    if (withStencil) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        // Sized from the texture, so that both attachments match.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture_->width(), texture_->height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture: the driver refused a " + std::to_string(width) + "x" + std::to_string(height) +
                   " render target");
        // Without a complete framebuffer the names are freed and zeroed, which ReadPixels and the
        // destructor test for.
        glDeleteFramebuffers(1, &fbo_);
        if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
        fbo_ = depthStencil_ = 0;
    } else {
        // New storage has undefined contents, so the target starts out transparent.
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (depthStencil_ ? GL_STENCIL_BUFFER_BIT : 0));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

RenderTexture::~RenderTexture() {
    // Once the context has been replaced, the same numbers may name other objects in the new one,
    // and deleting them would destroy those.
    if (generation_ == 0 || generation_ != GraphicsDevice::contextGeneration()) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

void RenderTexture::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

Image RenderTexture::ReadPixels() const {
    Image image(width(), height());
    // With no framebuffer the caller still gets an image of the full size, with no pixels read
    // into it.
    if (!fbo_) return image;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The target holds premultiplied colours, so half-transparent red reads as 0.5 and becomes 1
    // again. Four bytes make a pixel: 16 bytes are 4 pixels.
    Image::Unpremultiply(image.data(), image.byteSize() / 4);
    return image;
}

}  // namespace sk
