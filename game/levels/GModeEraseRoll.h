#pragma once
#include "engine/ui/PointerEventData.h"
#include "game/levels/GModeEraseBase.h"

// Turn the picture's holder by dragging around it; a ball rolling inside it (GModeEraseBall) is the
// brush. The handlers act where the scene binds them to the holder's pointer events. The mode ends
// with the empty key once the ball has cleared m_FinishRate per cent of the picture.
class GModeEraseRoll : public GModeEraseBase {
public:
    float startAngle = 0.f;
    float m_RotateSpeed = 3.f;
    float m_DragSpeed = 3.f;
    float m_ColliderHeigh = 0.1f;

    void Awake() override;

    void OnPointerDownHandler(sk::PointerEventData& e);
    void OnDragHandler(sk::PointerEventData& e);
    void OnPointerUpHandler(sk::PointerEventData& e);

private:
    float PointerAngle(const sk::PointerEventData& e) const;
};
