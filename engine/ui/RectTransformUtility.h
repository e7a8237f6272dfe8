#pragma once
#include "engine/core/Math.h"

namespace sk {
class Camera;
}

namespace sk::ui {

class RectTransform;

// Conversions between screen points and rect transforms. A null camera means an overlay canvas,
// whose world units are screen pixels.
class RectTransformUtility {
public:
    // Where the pointer's ray meets the rect's plane, in world space; false when it runs parallel.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    // The same with the rect transform's local-to-world matrix already at hand.
    static bool ScreenPointToLocalPoint(const Matrix4x4& localToWorld, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace sk::ui
