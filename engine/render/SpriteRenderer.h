#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace sk {

class SpriteAsset;

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

// Draws a sprite around its pivot at the object's transform. Sliced drawing stretches the sprite's
// nine-slice borders to `size` (world units; the sprite's own size while that is zero).
// Authored fields: "sprite", "color", "flipX", "flipY", "drawMode", "size", "maskInteraction".
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<SpriteAsset> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The rectangle drawn in the object's own space (world units, before its transform).
    Rect localRect() const;

protected:
    void Draw(Renderer2D& renderer, const Camera& camera) override;
    SpriteMaskInteraction maskInteractionForDraw() const override { return maskInteraction; }
};

}  // namespace sk
