#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace sk {

// A region of a texture with a pivot and a scale to world units.
class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                       // in texture pixels, bottom-left origin
    Vector2 pivot{0.5f, 0.5f};       // 0..1 within rect, from its bottom-left corner
    float pixelsPerUnit = 100.f;     // texture pixels per world unit
    Vector4 border;                  // nine-slice borders in texture pixels: x left, y bottom, z right, w top
    std::string path;                // what it was loaded from
    bool missing = false;            // true for the stand-in drawn when the art could not be loaded

    bool valid() const { return texture != nullptr && rect.width > 0.f && rect.height > 0.f; }
    // World size.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // The rectangle it covers in its own space, the pivot at the origin, in world units.
    Rect bounds() const;
    // Texture coordinates of rect.
    Rect uv() const;
    Vector2 pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
};

}  // namespace sk
