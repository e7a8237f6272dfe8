#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace sk {

class Camera;

// What the event system knows about one pointer (a finger, or the mouse) while it is handled.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Handle<SceneObject> pointerEnter;
    Handle<SceneObject> pointerPress;     // the object that took the press
    Handle<SceneObject> rawPointerPress;  // what was under the pointer when pressed
    Handle<SceneObject> lastPress;
    Handle<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Handle<SceneObject>> hovered;  // every object the pointer is inside of, deepest first

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.f; }
};

}  // namespace sk
