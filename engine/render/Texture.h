#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace sk {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 texture on the GPU. Colour is held premultiplied by alpha (so filtering and blending
// leave no dark fringes); every Image going in or out is straight alpha and converted here.
// A readable texture also keeps a CPU copy: GetPixel/SetPixel work on it and Apply uploads the
// changed region.
class Texture {
public:
    // Transparent black of that size.
    Texture(int width, int height, TextureFilter filter = TextureFilter::Bilinear);
    explicit Texture(const Image& image, TextureFilter filter = TextureFilter::Bilinear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned id() const { return id_; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    // Replaces everything, resizing when the image has another size.
    void Upload(const Image& image);
    // Straight-alpha pixels into the region at (x, y) (bottom-left), clipped to the texture.
    void UpdateRegion(int x, int y, const Image& pixels);
    // Premultiplied RGBA8 rows, bottom row first (what the rasterizers produce).
    void UploadPremultiplied(int width, int height, const std::uint8_t* rgba);

    // What the GPU holds, read back (works for any texture; slow: not for per-frame use).
    Image ReadPixels() const;

    // Readable CPU copy. MakeReadable starts it from the GPU contents.
    void MakeReadable();
    bool readable() const { return cpu_.has_value(); }
    const Image* pixels() const { return cpu_ ? &*cpu_ : nullptr; }
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, Color32 c);
    // Replaces the CPU copy (readable textures) and marks all of it changed.
    void SetPixels(const Image& image);
    // Uploads what SetPixel/SetPixels changed since the last Apply.
    void Apply();

private:
    void Allocate(int width, int height, const std::uint8_t* premultiplied);
    void ApplySampler() const;
    void MarkDirty(int x, int y, int w, int h);
    bool Alive() const;

    unsigned id_ = 0;
    std::uint64_t generation_ = 0;
    int width_ = 0, height_ = 0;
    TextureFilter filter_;
    TextureWrap wrap_ = TextureWrap::Clamp;
    std::optional<Image> cpu_;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // empty when x0 >= x1
};

}  // namespace sk
