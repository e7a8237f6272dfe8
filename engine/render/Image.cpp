/*
 * Holds pixels as tightly packed RGBA bytes and copies, crops, loads and saves them. Pixel (x, y)
 * starts at byte (y * width + x) * 4, a layout the accessors and Blit share. PNG data passes
 * through cairo in both directions, while Premultiply and Unpremultiply work on raw byte buffers.
 */
#include "engine/render/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/CairoImage.h"

namespace sk {

Color32 Color32::FromColor(const Color& c) {
    // Clamps before scaling, so 1.2 gives 255 and does not wrap; 0.5 gives 127.5, rounded to 128.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Negative sizes become 0, an empty image. The cast makes the byte count a std::size_t product,
// which an int could overflow.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    Fill(fill);
}

Color32 Image::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::Fill(Color32 c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
    }
}

// Replaces pixels without blending, clipped to both images: a 10-wide src at x = -3 copies at most
// 7 columns, starting from its column 3. src must be another image, since memcpy ranges may not
// overlap.
void Image::Blit(const Image& src, int x, int y) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + src.width_, width_), y1 = std::min(y + src.height_, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        std::memcpy(&pixels_[(static_cast<std::size_t>(row) * width_ + x0) * 4],
                    &src.pixels_[(static_cast<std::size_t>(row - y) * src.width_ + (x0 - x)) * 4],
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
}

Image Image::Crop(int x, int y, int width, int height) const {
    Image out(width, height);
    // Shifting the source by (-x, -y) puts its pixel (x, y) at (0, 0); parts outside the source
    // keep the fill of out.
    out.Blit(*this, -x, -y);
    return out;
}

bool Image::WritePng(const std::filesystem::path& path) const {
    if (empty()) {
        Log::Error("Image: cannot write an empty image to " + path.string());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    CairoImage cairo = CairoImage::FromImage(*this);
    cairo_status_t status = cairo_surface_write_to_png(cairo.surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("Image: cannot write " + path.string() + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Image: file not found: " + path.string());
        return std::nullopt;
    }
    CairoImage cairo(cairo_image_surface_create_from_png(path.c_str()));
    if (!cairo.ok()) {
        Log::Error("Image: not a readable PNG: " + path.string());
        return std::nullopt;
    }
    return cairo.ToImage();
}

std::optional<Image> Image::DecodePng(std::span<const std::uint8_t> bytes, const std::string& what) {
    struct Reader {
        std::span<const std::uint8_t> bytes;
        std::size_t at = 0;
    } reader{bytes};
    auto read = [](void* closure, unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* r = static_cast<Reader*>(closure);
        // at stays within the size, so the subtraction cannot wrap; data cut short ends as a read
        // error.
        if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    CairoImage cairo(cairo_image_surface_create_from_png_stream(read, &reader));
    if (!cairo.ok()) {
        Log::Error("Image: not a readable PNG: " + what);
        return std::nullopt;
    }
    return cairo.ToImage();
}

void Image::Unpremultiply(std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned a = rgba[3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The minimum
        // catches colour above its alpha: 200 at alpha 100 works out as 510, which would wrap to
        // 254.
        for (int c = 0; c < 3; ++c) rgba[c] = static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
    }
}

void Image::Premultiply(const std::uint8_t* straight, std::uint8_t* out, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, straight += 4, out += 4) {
        unsigned a = straight[3];
        if (a == 255) {
            std::memcpy(out, straight, 4);
            continue;
        }
        // Rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64, which Unpremultiply turns
        // back into 128. At low alpha many colours share one result, so the round trip loses
        // detail.
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((straight[c] * a + 127) / 255);
        out[3] = static_cast<std::uint8_t>(a);
    }
}

}  // namespace sk
