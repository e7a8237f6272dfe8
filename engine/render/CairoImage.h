#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/Image.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace sk {

// An ARGB32 Cairo surface with its drawing context: where SVG, PNG and text are rasterized.
class CairoImage {
public:
    CairoImage(int width, int height);
    // Takes ownership of an existing image surface.
    explicit CairoImage(cairo_surface_t* surface);
    ~CairoImage();
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;
    CairoImage(CairoImage&& other) noexcept;
    CairoImage& operator=(CairoImage&& other) noexcept;

    bool ok() const;
    int width() const;
    int height() const;
    cairo_t* context();
    cairo_surface_t* surface() const { return surface_; }

    // Premultiplied RGBA8, bottom row first: ready for Texture::UploadPremultiplied.
    std::vector<std::uint8_t> ToPremultipliedRgba();
    Image ToImage();
    static CairoImage FromImage(const Image& image);

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace sk
