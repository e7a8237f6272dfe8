#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace sk {

class Texture;

// Draws the particles of the ParticleSystem on its object as squares facing the camera, sorted with
// the sprites by its sorting layer and order. The texture is the property block's or the material's
// "_MainTex", else a soft round dot; the material's shader and values apply (its own copy through
// material(), so one system's values can change alone). Authored fields: "additive" (false: drawn
// over what is behind; true: added to it), and a Renderer's.
class ParticleSystemRenderer : public Renderer {
public:
    bool additive = false;

    // The dot drawn when no texture is given (made once per device).
    static const Texture* defaultTexture();

protected:
    void Draw(Renderer2D& renderer, const Camera& camera) override;
};

}  // namespace sk
