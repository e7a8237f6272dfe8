/*
 * Draws one sprite at the object's transform, tinted by its own colour times the material's, and
 * reports the local rectangle it covers. A draw takes one of three paths: sliced, plain, or a quad
 * carrying a property block's texture. The pivot sits at the local origin, so rectangles start at
 * minus pivot times size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAsset.h"

namespace sk {

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    const Vector2 pivot = sprite->pivot();
    Vector2 s = sprite->size();
    // A size with a zero or negative side counts as unset, and the sprite's own size is used; Draw
    // makes the same test.
    if (drawMode == SpriteDrawMode::Sliced && size.x > 0.f && size.y > 0.f) s = size;
    Rect r{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    // Mirrors about the pivot at 0: a width of 2 with pivot 0.25 spans -0.5 to 1.5, and once
    // flipped it starts at -1.5.
    if (flipX) r.x = -r.xMax();
    if (flipY) r.y = -r.yMax();
    return r;
}

void SpriteRenderer::Draw(Renderer2D& renderer, const Camera&) {
    if (!sprite) return;
    const Sprite& s = sprite->sprite();
    if (!s.valid()) return;
    const Color materialTint = ApplyMaterial(renderer);
    const Color tint{color.r * materialTint.r, color.g * materialTint.g, color.b * materialTint.b,
                     color.a * materialTint.a};
    const Matrix4x4 world = transform()->localToWorldMatrix();
    if (drawMode == SpriteDrawMode::Sliced) {
        Vector2 area = size.x > 0.f && size.y > 0.f ? size : s.size();
        const Rect rect{-s.pivot.x * area.x, -s.pivot.y * area.y, area.x, area.y};
        // Flips mirror the whole sliced rectangle about the pivot.
        const Matrix4x4 flip = Matrix4x4::TRS({}, Quaternion::identity(), {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f, 1.f});
        // The flip is the right-hand factor, so it acts in local space, before the object's own
        // transform.
        renderer.DrawSliced(s, flipX || flipY ? world * flip : world, rect, tint);
        return;
    }
    std::shared_ptr<Texture> replaced = blockTexture();
    if (!replaced) {
        renderer.DrawSprite(s, world, tint, flipX, flipY);
        return;
    }
    // A property block's texture stands in for the sprite's, over the same rectangle.
    Rect bounds = s.bounds();
    Rect uv = s.uv();
    // The uv rectangle starts at its far edge and runs back with a negative width, so x must move
    // before the width changes sign.
    if (flipX) bounds.x = -bounds.xMax(), uv.x += uv.width, uv.width = -uv.width;
    if (flipY) bounds.y = -bounds.yMax(), uv.y += uv.height, uv.height = -uv.height;
    renderer.DrawQuad(replaced.get(), world, bounds, uv, tint);
}

SK_REGISTER(SpriteRenderer) {
    RegisterComponent<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

}  // namespace sk
