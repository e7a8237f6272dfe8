#pragma once
#include "engine/render/Renderer.h"

namespace sk {

// Draws the mesh of the object's MeshFilter with its material: the material's shader, its "_Color"
// as tint and its "_MainTex" (or the property block's) as texture. Without a material the mesh is
// drawn in its vertex colours.
class MeshRenderer : public Renderer {
protected:
    void Draw(Renderer2D& renderer, const Camera& camera) override;
};

}  // namespace sk
