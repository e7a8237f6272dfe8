#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/EventHandlers.h"

namespace sk {
class SpriteRenderer;
}

// One reel of the slot-code lock: a column of symbols scrolled by dragging up or down, endless (a
// symbol that goes too far past one end moves to the other). Let go, it glides until the nearest
// symbol sits on the centre row (local y 0).
class GModeSlotCodeUnit : public sk::Behaviour, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    std::vector<sk::Handle<sk::SpriteRenderer>> m_Slots;
    sk::Handle<sk::SpriteRenderer> m_SpriteRight;
    sk::Handle<sk::SpriteRenderer> m_SpriteFault;
    int m_StartIndex = 0;
    int m_FinishIndex = 0;
    float m_Spacing = 2.f;
    float m_LerpSpeed = 2.f;
    std::vector<sk::Handle<sk::SpriteRenderer>> List_Slots;  // top to bottom as they stand now
    sk::Handle<sk::SpriteRenderer> tempSlot;
    float cellHeigh = 0.f;
    float maxY = 0.f;
    sk::Handle<sk::SpriteRenderer> nowCenter;
    bool b_IsDrag = false;

    bool IsFinish() const;
    // Moves at most one symbol from one end to the other.
    void UpdateSlots();
    float pitch() const { return cellHeigh + m_Spacing; }

    void Awake() override;
    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

private:
    sk::Sequence LerpTo(int index);
    void MoveAll(float dy);
    void ShowSigns();
    void HideSigns();
    sk::SequenceId glide_ = 0;
};
