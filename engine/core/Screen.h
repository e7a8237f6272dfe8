#pragma once

namespace sk {

// The drawable area in pixels (the window's, or the headless frame's), and its density.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { dpi_ = dpi > 0.f ? dpi : 160.f; }

    // The portrait reference resolution content is authored for.
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;

private:
    static inline int width_ = kReferenceWidth;
    static inline int height_ = kReferenceHeight;
    static inline float dpi_ = 320.f;
};

}  // namespace sk
