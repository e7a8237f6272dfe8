#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"

namespace sk {

// Drawing for the running game: one device (window or headless frame) with its renderer and
// rasterizers, and the passes drawn every frame at the frame loop's render step. Runs that need no
// pixels (most tests) never start it; then nothing is drawn and sprites keep only their sizes.
class RenderSystem {
public:
    // False, after one clear log line from the device, when no GL context can be had.
    static bool Start(const GraphicsDeviceOptions& options);
    static void Stop();
    static bool active() { return device_ != nullptr; }

    static GraphicsDevice* device() { return device_.get(); }
    static Renderer2D* renderer() { return renderer_.get(); }
    static SpriteRasterizer* sprites() { return sprites_.get(); }
    static TextRasterizer* text() { return text_.get(); }

    // A pass draws with the renderer (its own Begin/End). Lower orders draw first: cameras draw at
    // kCameraPassOrder, screen-space canvases above it.
    static EventToken AddPass(int order, std::function<void(Renderer2D&)> draw);
    static void RemovePass(EventToken token);
    static constexpr int kCameraPassOrder = 0;
    static constexpr int kOverlayPassOrder = 1000;

    // The render step: begin the frame, run the passes, present.
    static void RenderFrame();
    // Raised each frame after the passes and before presenting: the moment to read the frame back
    // (a window's frame is gone once presented).
    static inline Event<> frameDrawn;
    static std::int64_t framesDrawn() { return framesDrawn_; }

    // Lets go of the textures that nothing on screen or in the resources still holds: sprites and
    // atlases no object uses, their textures, texts no graphic shows; then gives the freed memory
    // back. Runs by itself at the start of the frame after a scene replaced the others.
    static void ReleaseUnused();

private:
    static inline std::unique_ptr<GraphicsDevice> device_;
    static inline std::unique_ptr<Renderer2D> renderer_;
    static inline std::unique_ptr<SpriteRasterizer> sprites_;
    static inline std::unique_ptr<TextRasterizer> text_;
    static inline std::int64_t framesDrawn_ = 0;
    static inline bool releasePending_ = false;
};

}  // namespace sk
