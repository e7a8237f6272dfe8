#pragma once
#include <cstdint>
#include <vector>

namespace sk {

class Camera;
class Renderer;
class Renderer2D;
class SpriteMask;

// The render step's world pass: every enabled camera by depth draws into its target (the frame
// or its render texture) within its viewport, after its clear, the renderers on the layers of its
// culling mask, sorted back to front. Sprite masks go into the stencil for the renderers in
// their range. Registered with the render system when drawing starts.
class CameraPass {
public:
    static void Install();
    // Draws every camera (what the pass does each frame).
    static void DrawAll(Renderer2D& renderer);
    // Draws one camera, whatever its enabled state.
    static void DrawCamera(Renderer2D& renderer, Camera& camera);

    // Renderers the last camera drew, in drawing order (tests, tools).
    static const std::vector<const Renderer*>& lastDrawOrder();

private:
    static void DrawRenderer(Renderer2D& renderer, const Camera& camera, Renderer& what);
};

}  // namespace sk
