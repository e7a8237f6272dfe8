#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 FromColor(const Color& c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// CPU pixels, RGBA8 with straight (not premultiplied) alpha. Row 0 is the bottom row, as texture
// coordinates and GL read-backs have it; PNG files are flipped on the way in and out.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::FromColor(c)); }
    void Fill(Color32 c);

    // Copies src into this image with its bottom-left corner at (x, y), clipped to the image.
    void Blit(const Image& src, int x, int y);
    Image Crop(int x, int y, int width, int height) const;

    bool WritePng(const std::filesystem::path& path) const;
    // Logs and returns nothing when the file is missing or is not a PNG.
    static std::optional<Image> LoadPng(const std::filesystem::path& path);
    // The same for a PNG held in memory (a download); `what` names it in the log.
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, const std::string& what);

    // Premultiplied RGBA (what the GPU side holds) to straight alpha, in place.
    static void Unpremultiply(std::uint8_t* rgba, std::size_t pixelCount);
    static void Premultiply(const std::uint8_t* straight, std::uint8_t* out, std::size_t pixelCount);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace sk
