#pragma once
#include <memory>
#include <vector>

namespace sk {

class RenderTexture;

// Short-lived render targets for one frame's work (image effects, extra cameras), kept and handed
// out again instead of being made every frame. A texture not asked for again within a few drawn
// frames is let go.
class RenderTexturePool {
public:
    // A target of that size, its colour left as the last user left it. Null without a device.
    static std::shared_ptr<RenderTexture> Get(int width, int height, bool withStencil = true);
    // Gives the texture back; the caller's pointer is cleared. Textures from elsewhere are ignored.
    static void Release(std::shared_ptr<RenderTexture>& texture);
    // Every pooled texture goes (the device is going, or tests start over).
    static void Clear();

    static int pooledCount();  // waiting to be handed out
    static int inUseCount();   // handed out and not yet released

    // Frames a free texture waits to be asked for again before it is let go.
    static constexpr int kKeepFrames = 3;

private:
    static void EndOfFrame();
};

}  // namespace sk
