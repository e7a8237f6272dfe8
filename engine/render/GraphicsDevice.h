#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Window;

namespace sk {

class ShaderLibrary;
class Texture;

enum class GraphicsBackend {
    Window,    // an SDL2 window with a GLES 3 context
    Headless,  // EGL surfaceless (Mesa) drawing into an offscreen framebuffer
};

struct GraphicsDeviceOptions {
    GraphicsBackend backend = GraphicsBackend::Headless;
    // Drawable size; a window larger than the screen is scaled down keeping its aspect.
    int width = 720;
    int height = 1280;
    std::string title = "Storyknots";
    bool resizable = true;
    bool vsync = true;
};

// Owns the GLES 3.0 context and the frame it draws into. One device at a time, used from the main
// thread only. GL objects made while it lives are released with it; ones that outlive it are dropped
// without touching GL.
class GraphicsDevice {
public:
    // Null, after ONE error line naming what is missing (display, EGL, driver, GLES 3), on failure.
    static std::unique_ptr<GraphicsDevice> Create(const GraphicsDeviceOptions& options);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    static GraphicsDevice* current() { return current_; }
    // Changes with every device; 0 when there is none. GL objects remember the one they were made in.
    static std::uint64_t contextGeneration() { return current_ ? current_->generation_ : 0; }

    GraphicsBackend backend() const { return backend_; }
    bool headless() const { return backend_ == GraphicsBackend::Headless; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* window() const { return window_; }
    const std::string& rendererName() const { return rendererName_; }
    int maxTextureSize() const { return maxTextureSize_; }

    // Headless: reallocates the offscreen frame. Window: asks the window for that drawable size.
    void Resize(int width, int height);
    // Picks up window size changes, binds the frame and sets the viewport to all of it.
    void BeginFrame();
    void BindDefaultTarget() const;
    unsigned defaultFramebuffer() const { return offscreenFbo_; }
    // Shows the frame (window) or just submits it (headless).
    void Present();
    // Waits until every command so far has run (benchmarks, read-backs).
    void Finish() const;

    // The current frame of the default target.
    Image ReadPixels() const;
    bool WritePng(const std::filesystem::path& path) const;

    ShaderLibrary& shaders() { return *shaders_; }
    // 1x1 opaque white; 1x1 magenta, what missing art is drawn with.
    const std::shared_ptr<Texture>& whiteTexture() const { return white_; }
    const std::shared_ptr<Texture>& fallbackTexture() const { return magenta_; }

    // Logs any pending GL error with where it was noticed; true when there was none.
    static bool CheckGlError(const char* where);

private:
    GraphicsDevice() = default;
    bool InitHeadless(const GraphicsDeviceOptions& options);
    bool InitWindow(const GraphicsDeviceOptions& options);
    bool InitCommon();
    bool AllocateOffscreen(int width, int height);
    void ReleaseOffscreen();
    void RefreshDrawableSize();

    static inline GraphicsDevice* current_ = nullptr;
    static inline std::uint64_t nextGeneration_ = 0;

    GraphicsBackend backend_ = GraphicsBackend::Headless;
    std::uint64_t generation_ = 0;
    int width_ = 0, height_ = 0;
    int maxTextureSize_ = 2048;
    std::string rendererName_;

    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    unsigned offscreenFbo_ = 0, offscreenColor_ = 0, offscreenDepthStencil_ = 0;

    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    bool sdlVideoStarted_ = false;

    std::unique_ptr<ShaderLibrary> shaders_;
    std::shared_ptr<Texture> white_, magenta_;
};

}  // namespace sk
