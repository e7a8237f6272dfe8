#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace sk {

// A texture that can be drawn into (a framebuffer with colour and an 8-bit stencil) and then
// drawn with or read back. Its colour is premultiplied, like every texture's.
class RenderTexture {
public:
    RenderTexture(int width, int height, bool withStencil = true);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    bool valid() const { return fbo_ != 0; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    bool hasStencil() const { return depthStencil_ != 0; }
    unsigned framebuffer() const { return fbo_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void Bind() const;
    Image ReadPixels() const;

private:
    std::shared_ptr<Texture> texture_;
    unsigned fbo_ = 0, depthStencil_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace sk
