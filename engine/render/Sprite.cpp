/*
 * Works out where a sprite's quad lies around its pivot and which part of its texture fills it.
 */
#include "engine/render/Sprite.h"

namespace sk {

Rect Sprite::bounds() const {
    // A 200 by 100 pixel rect at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0.f, 0.f, 1.f, 1.f};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace sk
