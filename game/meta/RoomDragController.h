#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

// Pans the room camera sideways as the player drags across the room; the room follows the finger.
class RoomDragController : public sk::Behaviour,
                           public sk::IBeginDragHandler,
                           public sk::IDragHandler,
                           public sk::IEndDragHandler {
public:
    float dragSpeed = 1.f;

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;
};
