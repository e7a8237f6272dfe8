/*
 * Generates the trigger overrides from one macro, since they differ only in name, event member and
 * data type.
 */
#include "game/ui/UGUIEvent.h"

#include "engine/core/FieldCodec.h"

// Each callback: the authored entries first, then the subscribers with the same data.
#define SK_RELAY(Name, member, Data)                                   \
    void UGUIEvent::On##Name(sk::Data##EventData& e) {                  \
        sk::ui::EventTrigger::On##Name(e);                            \
        if (member.HasSubscribers()) member.Raise(e);                   \
    }

// This line becomes OnBeginDrag(sk::PointerEventData&), which calls the base class and then raises
// onBeginDrag. The third argument must match the parameter type declared in the header, or the
// definition fits no declaration and the build fails.
SK_RELAY(BeginDrag, onBeginDrag, Pointer)
SK_RELAY(Cancel, onCancel, Base)
SK_RELAY(Deselect, onDeselect, Base)
SK_RELAY(Drag, onDrag, Pointer)
SK_RELAY(Drop, onDrop, Pointer)
SK_RELAY(EndDrag, onEndDrag, Pointer)
SK_RELAY(InitializePotentialDrag, onInitializePotentialDrag, Pointer)
SK_RELAY(Move, onMove, Axis)
SK_RELAY(PointerClick, onPointerClick, Pointer)
SK_RELAY(PointerDown, onPointerDown, Pointer)
SK_RELAY(PointerEnter, onPointerEnter, Pointer)
SK_RELAY(PointerExit, onPointerExit, Pointer)
SK_RELAY(PointerUp, onPointerUp, Pointer)
SK_RELAY(Scroll, onScroll, Pointer)
SK_RELAY(Select, onSelect, Base)
SK_RELAY(Submit, onSubmit, Base)
SK_RELAY(UpdateSelected, onUpdateSelected, Base)

#undef SK_RELAY

SK_REGISTER(UGUIEvent) { sk::RegisterComponent<UGUIEvent, sk::ui::EventTrigger>("UGUIEvent"); }
