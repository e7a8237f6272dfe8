/*
 * Plays the clip named by ClipName on a click. The button is looked up once in Start, the
 * animation on the first click that needs it.
 */
#include "game/ui/ButtonClickAnimation.h"

#include "engine/core/FieldCodec.h"

void ButtonClickAnimation::Start() { m_Button = GetComponent<sk::ui::Button>(); }

void ButtonClickAnimation::OnPointerClick(sk::PointerEventData&) {
    // An object without a button still animates; only a button that is present and not
    // interactable blocks the clip.
    if (m_Button && !m_Button->interactable()) return;
    if (!m_Animation) m_Animation = GetComponent<sk::Animation>();
    if (m_Animation) m_Animation->Play(ClipName);
}

SK_REGISTER(ButtonClickAnimation) {
    sk::RegisterComponent<ButtonClickAnimation, sk::Behaviour>("ButtonClickAnimation")
        .Field("ClipName", &ButtonClickAnimation::ClipName);
}
