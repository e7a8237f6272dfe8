/*
 * Keeps a picture in an OpenGL ES texture and, once MakeReadable has run, a straight-alpha copy in
 * memory. Whole pictures go through Allocate, which owns the GL name and the size; parts go
 * through glTexSubImage2D. Pixel edits touch the copy and widen one dirty rectangle, which Apply
 * premultiplies and sends. The GL name counts only while the context generation that made it is
 * current. Uploads and sampler changes leave this texture bound.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace sk {

Texture::Texture(int width, int height, TextureFilter filter) : filter_(filter) {
    Allocate(width, height, nullptr);
}

Texture::Texture(const Image& image, TextureFilter filter) : filter_(filter) { Upload(image); }

// After a context change the old number may name another texture, so it is deleted only in the
// context that made it.
Texture::~Texture() {
    if (id_ && Alive()) glDeleteTextures(1, &id_);
}

// Generation 0 means that no GL name was ever made.
bool Texture::Alive() const { return generation_ != 0 && generation_ == GraphicsDevice::contextGeneration(); }

// Makes the storage anew and fills it, reusing the GL name while its context lives. Without a
// device it returns before changing anything, and a size out of range becomes 1x1, so callers
// compare width_ and height_ to learn whether their size was taken.
void Texture::Allocate(int width, int height, const std::uint8_t* premultiplied) {
    if (!GraphicsDevice::current()) {
        Log::Error("Texture: no graphics device; the texture stays empty");
        return;
    }
    const int maxSize = GraphicsDevice::current()->maxTextureSize();
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is outside 1.." + std::to_string(maxSize) + "; made 1x1 instead");
        width = height = 1;
        // The caller's pixels are laid out for the refused size, so they cannot fill a 1x1
        // texture.
        premultiplied = nullptr;
    }
    if (!id_ || !Alive()) {
        id_ = 0;
        glGenTextures(1, &id_);
        generation_ = GraphicsDevice::contextGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    std::vector<std::uint8_t> zeros;
    // Given a null pointer, glTexImage2D leaves the contents undefined, so zeros are supplied: 32
    // bytes for a 4x2 texture.
    if (!premultiplied) {
        zeros.assign(static_cast<std::size_t>(width) * height * 4, 0);
        premultiplied = zeros.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
    width_ = width;
    height_ = height;
    ApplySampler();
    if (cpu_ && (cpu_->width() != width || cpu_->height() != height)) cpu_ = Image(width, height);
}

// GL's default minifying filter expects mipmaps and only level 0 exists here, so without these
// settings the texture would be incomplete. The state belongs to the GL name, which is why
// Allocate applies it after making one.
void Texture::ApplySampler() const {
    if (!id_) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    const GLint f = filter_ == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap_ == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

void Texture::SetFilter(TextureFilter filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    // With a lost context the choice is only remembered; the next Allocate applies it.
    if (Alive()) ApplySampler();
}

void Texture::SetWrap(TextureWrap wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    if (Alive()) ApplySampler();
}

void Texture::Upload(const Image& image) {
    if (image.empty()) {
        Allocate(1, 1, nullptr);
        if (cpu_) cpu_->Fill({});
        return;
    }
    std::vector<std::uint8_t> premultiplied(image.byteSize());
    Image::Premultiply(image.data(), premultiplied.data(), image.byteSize() / 4);
    Allocate(image.width(), image.height(), premultiplied.data());
    // After a fallback to 1x1 the sizes differ, and the copy stays the 1x1 image from Allocate.
    if (cpu_ && width_ == image.width() && height_ == image.height()) cpu_ = image;
    // The whole picture was just replaced, so no earlier edit is left to send.
    dirtyX0_ = dirtyX1_ = 0;
}

void Texture::UploadPremultiplied(int width, int height, const std::uint8_t* rgba) {
    Allocate(width, height, rgba);
    if (cpu_ && rgba && width_ == width && height_ == height) {
        std::copy(rgba, rgba + static_cast<std::size_t>(width) * height * 4, cpu_->data());
        Image::Unpremultiply(cpu_->data(), cpu_->byteSize() / 4);
    }
    dirtyX0_ = dirtyX1_ = 0;
}

void Texture::UpdateRegion(int x, int y, const Image& pixels) {
    if (!id_ || !Alive() || pixels.empty()) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The far edges are exclusive. A 5 pixel wide image at x = -2 gives x0 = 0 and x1 = 3, so 3
    // columns are taken, starting at the image's column 2.
    const int x1 = std::min(x + pixels.width(), width_), y1 = std::min(y + pixels.height(), height_);
    if (x0 >= x1 || y0 >= y1) return;
    const int w = x1 - x0, h = y1 - y0;
    Image clipped = (w == pixels.width() && h == pixels.height()) ? pixels : pixels.Crop(x0 - x, y0 - y, w, h);
    std::vector<std::uint8_t> premultiplied(clipped.byteSize());
    Image::Premultiply(clipped.data(), premultiplied.data(), clipped.byteSize() / 4);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
    if (cpu_) cpu_->Blit(clipped, x0, y0);
}

// OpenGL ES cannot read a texture directly, so it is attached to a temporary framebuffer. Dividing
// the alpha out again is lossy: colour under zero alpha is gone, and low alpha leaves rounding
// errors.
Image Texture::ReadPixels() const {
    Image image(width_, height_);
    if (!id_ || !Alive()) return image;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        Image::Unpremultiply(image.data(), image.byteSize() / 4);
    } else {
        Log::Error("Texture: cannot read this texture back");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return image;
}

void Texture::MakeReadable() {
    // A second call must not read back, or it would overwrite edits that Apply has not sent yet.
    if (cpu_) return;
    cpu_ = ReadPixels();
    dirtyX0_ = dirtyX1_ = 0;
}

Color Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

Color32 Texture::GetPixel32(int x, int y) const {
    if (!cpu_) {
        Log::Error("Texture: GetPixel on a texture that is not readable");
        return {};
    }
    return cpu_->GetPixel32(x, y);
}

void Texture::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::FromColor(c)); }

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (!cpu_) {
        Log::Error("Texture: SetPixel on a texture that is not readable");
        return;
    }
    // Keeps the dirty rectangle inside the texture; Apply reads the copy by that rectangle without
    // checking again.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cpu_->SetPixel32(x, y, c);
    MarkDirty(x, y, 1, 1);
}

void Texture::SetPixels(const Image& image) {
    if (!cpu_) {
        Log::Error("Texture: SetPixels on a texture that is not readable");
        return;
    }
    if (image.width() != width_ || image.height() != height_) {
        Upload(image);  // a new size re-allocates at once
        return;
    }
    *cpu_ = image;
    MarkDirty(0, 0, width_, height_);
}

// Grows the one rectangle to cover both areas. Edits at (3, 4) and (10, 2) give x 3..11 and y
// 2..5, so 24 pixels are sent for 2 changed ones. An empty rectangle is overwritten whole, which
// is why clearing needs to reset only the x pair.
void Texture::MarkDirty(int x, int y, int w, int h) {
    if (dirtyX0_ >= dirtyX1_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + w, dirtyY1_ = y + h;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + w);
    dirtyY1_ = std::max(dirtyY1_, y + h);
}

void Texture::Apply() {
    // If the context is lost, the rectangle is kept rather than cleared.
    if (!cpu_ || dirtyX0_ >= dirtyX1_ || !id_ || !Alive()) return;
    const int w = dirtyX1_ - dirtyX0_, h = dirtyY1_ - dirtyY0_;
    std::vector<std::uint8_t> premultiplied(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        // The copy's rows are width_ pixels apart, while the upload buffer is packed to w. With
        // width_ 64 and a rectangle starting at (3, 2), the first row is read from byte (2 * 64 +
        // 3) * 4 = 524.
        const std::uint8_t* src = cpu_->data() + ((static_cast<std::size_t>(dirtyY0_ + row) * width_) + dirtyX0_) * 4;
        Image::Premultiply(src, &premultiplied[static_cast<std::size_t>(row) * w * 4], static_cast<std::size_t>(w));
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
    dirtyX0_ = dirtyX1_ = 0;
}

}  // namespace sk
