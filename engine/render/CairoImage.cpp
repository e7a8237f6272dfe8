/*
 * Owns a Cairo surface and its lazily created context, and copies pixels between the surface and
 * RGBA buffers stored bottom row first. Each copy swaps the channel order and flips the rows;
 * going to or from an Image also converts between premultiplied and straight alpha. Cairo is
 * flushed before its bytes are touched and told afterwards when they were written. A failed or
 * moved-from surface makes ok() false and reads as size 0 with no pixels.
 */
#include "engine/render/CairoImage.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace sk {

CairoImage::CairoImage(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1))) {}

CairoImage::CairoImage(cairo_surface_t* surface) : surface_(surface) {}

CairoImage::~CairoImage() {
    // The null checks matter for moved-from objects, which hold neither pointer.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

CairoImage::CairoImage(CairoImage&& other) noexcept : surface_(other.surface_), cr_(other.cr_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

CairoImage& CairoImage::operator=(CairoImage&& other) noexcept {
    if (this != &other) {
        // Swapping hands the old surface and context to `other`, whose destructor releases them.
        std::swap(surface_, other.surface_);
        std::swap(cr_, other.cr_);
    }
    return *this;
}

bool CairoImage::ok() const {
    // Cairo reports failed creation through an error surface, not a null pointer, hence the status
    // check. The format check turns away surfaces that are not image surfaces.
    return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_INVALID;
}

int CairoImage::width() const { return ok() ? cairo_image_surface_get_width(surface_) : 0; }
int CairoImage::height() const { return ok() ? cairo_image_surface_get_height(surface_) : 0; }

cairo_t* CairoImage::context() {
    if (!cr_) cr_ = cairo_create(surface_);
    return cr_;
}

// Cairo keeps native-endian 0xAARRGGBB words, premultiplied, top row first; images loaded from
// PNG may also come as RGB24 (alpha byte undefined) or A8.
std::vector<std::uint8_t> CairoImage::ToPremultipliedRgba() {
    std::vector<std::uint8_t> out;
    if (!ok()) return out;
    cairo_surface_flush(surface_);
    const int w = width(), h = height();
    const int stride = cairo_image_surface_get_stride(surface_);
    const cairo_format_t format = cairo_image_surface_get_format(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    out.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = data + static_cast<std::size_t>(y) * stride;
        // Rows are flipped: with h = 3, Cairo's row 0 lands in output row 2.
        std::uint8_t* dst = &out[static_cast<std::size_t>(h - 1 - y) * w * 4];
        for (int x = 0; x < w; ++x, dst += 4) {
            if (format == CAIRO_FORMAT_A8) {
                // Coverage in all four channels is premultiplied white.
                dst[0] = dst[1] = dst[2] = dst[3] = src[x];
                continue;
            }
            std::uint32_t p;
            std::memcpy(&p, src + x * 4, 4);
            // Shifting the whole word works on either endianness: 0x80402010 becomes the bytes 40,
            // 20, 10, 80 (hex).
            dst[0] = static_cast<std::uint8_t>(p >> 16);
            dst[1] = static_cast<std::uint8_t>(p >> 8);
            dst[2] = static_cast<std::uint8_t>(p);
            dst[3] = format == CAIRO_FORMAT_RGB24 ? 255 : static_cast<std::uint8_t>(p >> 24);
        }
    }
    return out;
}

Image CairoImage::ToImage() {
    std::vector<std::uint8_t> rgba = ToPremultipliedRgba();
    Image image(width(), height());
    if (image.empty()) return image;
    std::memcpy(image.data(), rgba.data(), rgba.size());
    Image::Unpremultiply(image.data(), rgba.size() / 4);
    return image;
}

CairoImage CairoImage::FromImage(const Image& image) {
    CairoImage out(image.width(), image.height());
    // An empty image gives back the blank surface, which the constructor makes at least 1 by 1.
    if (!out.ok() || image.empty()) return out;
    cairo_surface_flush(out.surface_);
    const int w = image.width(), h = image.height();
    const int stride = cairo_image_surface_get_stride(out.surface_);
    unsigned char* data = cairo_image_surface_get_data(out.surface_);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = image.data() + static_cast<std::size_t>(h - 1 - y) * w * 4;
        unsigned char* dst = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x, src += 4) {
            std::uint8_t pm[4];
            Image::Premultiply(src, pm, 1);
            std::uint32_t p = (std::uint32_t(pm[3]) << 24) | (std::uint32_t(pm[0]) << 16) |
                              (std::uint32_t(pm[1]) << 8) | pm[2];
            std::memcpy(dst + x * 4, &p, 4);
        }
    }
    // Cairo has to be told of writes made behind its back, or later drawing may use stale content.
    cairo_surface_mark_dirty(out.surface_);
    return out;
}

}  // namespace sk
