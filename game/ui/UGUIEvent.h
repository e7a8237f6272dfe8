/*
 * Pairs each trigger callback of a UI element with an event of the same name, so code can listen
 * without deriving a class. An override passes its data to the base trigger first and then raises
 * the event.
 */
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

// The pointer, drag and selection callbacks of one UI element as events code can subscribe to; the
// authored trigger entries still run first.
class UGUIEvent : public sk::ui::EventTrigger {
public:
    template <typename T>
    using EventParam = std::function<void(T& eventData)>;
    // The argument is a reference, so subscribers work on the same data object, and a change made
    // by one is seen by those called after it.
    template <typename T>
    using EventOf = sk::Event<T&>;

    EventOf<sk::PointerEventData> onBeginDrag;
    EventOf<sk::BaseEventData> onCancel;
    EventOf<sk::BaseEventData> onDeselect;
    EventOf<sk::PointerEventData> onDrag;
    EventOf<sk::PointerEventData> onDrop;
    EventOf<sk::PointerEventData> onEndDrag;
    EventOf<sk::PointerEventData> onInitializePotentialDrag;
    // Move is the one event here that carries axis data; the others carry pointer or base data.
    EventOf<sk::AxisEventData> onMove;
    EventOf<sk::PointerEventData> onPointerClick;
    EventOf<sk::PointerEventData> onPointerDown;
    EventOf<sk::PointerEventData> onPointerEnter;
    EventOf<sk::PointerEventData> onPointerExit;
    EventOf<sk::PointerEventData> onPointerUp;
    EventOf<sk::PointerEventData> onScroll;
    EventOf<sk::BaseEventData> onSelect;
    EventOf<sk::BaseEventData> onSubmit;
    EventOf<sk::BaseEventData> onUpdateSelected;

    // A class that overrides one of these again must call this version, or both the authored
    // entries and the subscribers miss that callback.
    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnCancel(sk::BaseEventData& e) override;
    void OnDeselect(sk::BaseEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnDrop(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;
    void OnInitializePotentialDrag(sk::PointerEventData& e) override;
    void OnMove(sk::AxisEventData& e) override;
    void OnPointerClick(sk::PointerEventData& e) override;
    void OnPointerDown(sk::PointerEventData& e) override;
    void OnPointerEnter(sk::PointerEventData& e) override;
    void OnPointerExit(sk::PointerEventData& e) override;
    void OnPointerUp(sk::PointerEventData& e) override;
    void OnScroll(sk::PointerEventData& e) override;
    void OnSelect(sk::BaseEventData& e) override;
    void OnSubmit(sk::BaseEventData& e) override;
    void OnUpdateSelected(sk::BaseEventData& e) override;
};
