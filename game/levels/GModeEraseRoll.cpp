/*
 * Rotates the picture's holder with the pointer, while the erasing itself arrives through the
 * inherited CheckPoint, called by the ball. That call converts the ball's world position into the
 * holder's local space, so the right pixels are cleared at any rotation. A press must come before
 * a drag, because OnDragHandler relies on the startAngle it stores.
 */
#include "game/levels/GModeEraseRoll.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventMethods.h"

void GModeEraseRoll::Awake() {
    // The ball clears the picture as the drag's finger does, so the rate can be reached and the mode
    // can end (a picture that started transparent could never be cleared).
    OnEraserEndEvent = [this] { End(""); };
    GModeEraseBase::Awake();
}

float GModeEraseRoll::PointerAngle(const sk::PointerEventData& e) const {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return 0.f;
    const sk::Vector3 s = camera->WorldToScreenPoint(transform()->position());
    return std::atan2(e.position.y - s.y, e.position.x - s.x) * 57.29578f;
}

void GModeEraseRoll::OnPointerDownHandler(sk::PointerEventData& e) {
    const sk::Vector3 right = transform()->right();
    // With the pointer at 80 and the holder at 20 this stores 60, so a drag to 95 turns the holder
    // to 35 without a jump at the start.
    startAngle = PointerAngle(e) - std::atan2(right.y, right.x) * 57.29578f;
}

void GModeEraseRoll::OnDragHandler(sk::PointerEventData& e) {
    transform()->setRotation(sk::Quaternion::AngleAxis(PointerAngle(e) - startAngle, sk::Vector3::forward()));
}

// Nothing to undo on release: the holder keeps its rotation and the next press replaces
// startAngle.
void GModeEraseRoll::OnPointerUpHandler(sk::PointerEventData&) {}

SK_REGISTER(GModeEraseRoll) {
    sk::RegisterComponent<GModeEraseRoll, GModeEraseBase>("GModeEraseRoll")
        .Field("m_RotateSpeed", &GModeEraseRoll::m_RotateSpeed)
        .Field("m_DragSpeed", &GModeEraseRoll::m_DragSpeed)
        .Field("m_ColliderHeigh", &GModeEraseRoll::m_ColliderHeigh);
    sk::ui::RegisterEventMethod<GModeEraseRoll>("OnPointerDownHandler", &GModeEraseRoll::OnPointerDownHandler);
    sk::ui::RegisterEventMethod<GModeEraseRoll>("OnDragHandler", &GModeEraseRoll::OnDragHandler);
    sk::ui::RegisterEventMethod<GModeEraseRoll>("OnPointerUpHandler", &GModeEraseRoll::OnPointerUpHandler);
}
