#pragma once
#include "engine/core/Math.h"

namespace sk {
class Camera;
}

namespace sk::ui {

// A component on a graphic or one of its parents that can refuse a pointer position: the graphic
// is hit only where every enabled filter up to the canvas lets the position through.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

}  // namespace sk::ui
