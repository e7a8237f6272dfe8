/*
 * Funnels left clicks and submits into one press, which raises onClick only while the button is
 * active and interactable; other mouse buttons are ignored.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/PointerEventData.h"

namespace sk::ui {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

SK_REGISTER(Button) { RegisterComponent<Button, Selectable>("Button").Field("onClick", &Button::onClick); }

}  // namespace sk::ui
