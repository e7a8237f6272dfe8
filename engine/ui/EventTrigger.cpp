/*
 * Passes each UI event its object receives to the authored entries for that event type, and
 * converts event types to and from JSON. The handlers all funnel into Execute with their own type
 * and the event's data. The codec takes names or numbers when reading and prefers names when
 * writing.
 */
#include "engine/ui/EventTrigger.h"

#include <array>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"

namespace sk {
namespace {
// The position is the enum value: PointerClick is 4 and stands fifth. A new event type needs its
// name at the matching place and the array's size raised, or names would be read as the wrong
// type.
constexpr std::array<std::string_view, 17> kTypeNames = {
    "PointerEnter", "PointerExit", "PointerDown",  "PointerUp", "PointerClick", "Drag",
    "Drop",         "Scroll",      "UpdateSelected", "Select",  "Deselect",     "Move",
    "InitializePotentialDrag", "BeginDrag", "EndDrag", "Submit", "Cancel",
};
}  // namespace

void FieldCodec<ui::EventTriggerType>::Read(ui::EventTriggerType& out, const Json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // A number outside the table, such as 17, goes on to the error at the end and leaves out
        // as it was. So does a name that does not match exactly, case included, or a value of
        // another kind.
        if (v >= 0 && v < static_cast<long long>(kTypeNames.size())) {
            out = static_cast<ui::EventTriggerType>(v);
            return;
        }
    } else if (j.is_string()) {
        for (std::size_t i = 0; i < kTypeNames.size(); ++i)
            if (kTypeNames[i] == j.get<std::string>()) {
                out = static_cast<ui::EventTriggerType>(i);
                return;
            }
    }
    ctx.Error("unknown event type " + j.dump() + " (PointerClick, PointerDown, BeginDrag, ...)");
}

Json FieldCodec<ui::EventTriggerType>::Write(ui::EventTriggerType v, WriteContext&) {
    auto i = static_cast<std::size_t>(v);
    // A value past the table has no name and is written as its number.
    return i < kTypeNames.size() ? Json(std::string(kTypeNames[i])) : Json(static_cast<long long>(i));
}
}  // namespace sk

namespace sk::ui {

void EventTrigger::Execute(EventTriggerType id, BaseEventData& data) {
    // Entries of the same type are all invoked, in list order; an event without an entry does
    // nothing.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == id) triggers[i].callback.Invoke(data);
}

// Execute takes the data as BaseEventData&, but the object keeps its real type, so a method
// registered for PointerEventData& can still get it through a dynamic_cast.
void EventTrigger::OnPointerEnter(PointerEventData& e) { Execute(EventTriggerType::PointerEnter, e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { Execute(EventTriggerType::PointerExit, e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { Execute(EventTriggerType::PointerDown, e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { Execute(EventTriggerType::PointerUp, e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { Execute(EventTriggerType::PointerClick, e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) { Execute(EventTriggerType::InitializePotentialDrag, e); }
void EventTrigger::OnBeginDrag(PointerEventData& e) { Execute(EventTriggerType::BeginDrag, e); }
void EventTrigger::OnDrag(PointerEventData& e) { Execute(EventTriggerType::Drag, e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { Execute(EventTriggerType::EndDrag, e); }
void EventTrigger::OnDrop(PointerEventData& e) { Execute(EventTriggerType::Drop, e); }
// Being a scroll handler makes this object the nearest one for the wheel even when no entry asks
// for Scroll, so a scrolling ancestor does not get the event. The same goes for clicks and drags.
void EventTrigger::OnScroll(PointerEventData& e) { Execute(EventTriggerType::Scroll, e); }
void EventTrigger::OnUpdateSelected(BaseEventData& e) { Execute(EventTriggerType::UpdateSelected, e); }
void EventTrigger::OnSelect(BaseEventData& e) { Execute(EventTriggerType::Select, e); }
void EventTrigger::OnDeselect(BaseEventData& e) { Execute(EventTriggerType::Deselect, e); }
void EventTrigger::OnMove(AxisEventData& e) { Execute(EventTriggerType::Move, e); }
void EventTrigger::OnSubmit(BaseEventData& e) { Execute(EventTriggerType::Submit, e); }
void EventTrigger::OnCancel(BaseEventData& e) { Execute(EventTriggerType::Cancel, e); }

SK_REGISTER(EventTrigger) {
    RegisterRecord<EventTrigger::Entry>("EventTriggerEntry")
        .Field("eventID", &EventTrigger::Entry::eventID)
        .Field("callback", &EventTrigger::Entry::callback);
    RegisterComponent<EventTrigger, Behaviour>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}

}  // namespace sk::ui
