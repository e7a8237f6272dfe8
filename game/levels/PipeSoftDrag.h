#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

class PipeHeaderBase;
class PipeSoftCreator;

// The free end of a soft hose, dragged by the finger within the hose's length. Let go while linked
// to another pipe end, it glides into that end, turns to face it and lets the flow through.
class PipeSoftDrag : public sk::Behaviour,
                     public sk::IBeginDragHandler,
                     public sk::IDragHandler,
                     public sk::IEndDragHandler {
public:
    float m_LerpSpeed = 5.f;
    float m_DragRotetaSpeed = 5.f;
    sk::Handle<PipeSoftCreator> m_Creator;
    sk::Handle<PipeHeaderBase> m_Header;
    sk::Handle<sk::Transform> root;
    bool b_CanDrag = true;

    void Awake() override;

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

    // Moves the handle towards the screen point, within the hose's reach; `movement` is the
    // pointer's movement since the last event.
    void DragTo(sk::Vector2 screen, sk::Vector2 movement);

private:
    void Join();
};
