#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sk {

class Camera;
class Material;
class Renderer2D;
class RenderTexture;
class Texture;

// Base of the components that post-process the picture of the camera on their object. While one is
// enabled there, the camera draws into a temporary texture of its viewport's size (the source) and
// each enabled effect, in component order, hands the picture on through OnRenderImage: the last one
// writes the camera's own target, the others temporary ones.
class ImageEffect : public Behaviour {
public:
    // Before the camera draws, every frame it draws.
    virtual void OnPreRender() {}
    // Must write `destination`; null means the camera's own viewport in the frame.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;

    // Draws `source` over all of `destination` (null: the viewport of the camera whose effects run,
    // else the whole frame) through the material's shader, replacing what was there; without a
    // material, or when its shader is missing, a plain copy. The draw's texture is "_MainTex", its
    // size in "_MainTex_TexelSize" (1/width, 1/height, width, height), the game's time in "_Time"
    // (t/20, t, 2t, 3t, scaled seconds since start), the material's "_Color" its
    // vertex colour. A shader of ours has one pass: pass -1 or 0 draws it, another is logged and
    // draws nothing.
    static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);
    static void Blit(const RenderTexture& source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);

    // Whether this platform can post-process a camera's picture: GLES 3.0 always draws into textures.
    static bool supported() { return true; }

    // The camera pass: draws `camera` through the effects on its object and returns true, or returns
    // false when it has none enabled. `drawView` draws the camera's view into a target and viewport.
    using DrawView = void (*)(Renderer2D&, Camera&, RenderTexture* target, const Rect& viewport);
    static bool DrawThroughEffects(Renderer2D& renderer, Camera& camera, DrawView drawView);
};

}  // namespace sk
