/*
 * A plain window whose close button closes it and then gives the button feedback; both methods are
 * registered by name.
 */
#include "game/services/UIContactUs.h"

#include "engine/core/FieldCodec.h"

void UIContactUs::Close() { UIWindowBase::Close(); }

void UIContactUs::ButtonEvent_Close() {
    Close();
    ButtonFeedback();
}

SK_REGISTER(UIContactUs) {
    sk::RegisterComponent<UIContactUs, UIWindowBase>("UIContactUs")
        .Method("Close", &UIContactUs::Close)
        .Method("ButtonEvent_Close", &UIContactUs::ButtonEvent_Close);
}
