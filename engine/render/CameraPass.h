#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

class Camera;
class Renderer;
class Renderer2D;
class RenderTexture;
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
    // Draws one camera, whatever its enabled state, through the image effects on its object.
    static void DrawCamera(Renderer2D& renderer, Camera& camera);
    // Draws the camera's view into `target` (null: the frame) within `viewport` (target pixels).
    static void DrawView(Renderer2D& renderer, Camera& camera, RenderTexture* target, const Rect& viewport);
    // True while a camera is being drawn (image effects run then).
    static bool drawing();

    // Renderers the last camera drew, in drawing order (tests, tools).
    static const std::vector<const Renderer*>& lastDrawOrder();

private:
    static void DrawRenderer(Renderer2D& renderer, const Camera& camera, Renderer& what);
};

}  // namespace sk
