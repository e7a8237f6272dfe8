/*
 * Keeps the on/off state and matches the animation to it, either by playing a clip on a click or
 * by posing it at once for a default.
 */
#include "game/ui/ButtonOnOff.h"

#include "engine/core/FieldCodec.h"

void ButtonOnOff::ButtonEvent_Click() {
    isOn_ = !isOn_;
    if (m_Animation) m_Animation->Play(isOn_ ? KEY_ON : KEY_OFF);
    // Called after the flip, so IsOn() already gives the new state inside the callback.
    if (OnChangeState) OnChangeState(isOn_);
}

void ButtonOnOff::SetDefaultState(bool on) {
    isOn_ = on;
    if (!m_Animation) return;
    // The opposite clip starts from the wanted pose: for on = true, the first frame of KEY_OFF is
    // the "on" look. Sampling at time 0 applies that frame, and Stop ends the clip before it
    // moves.
    const char* leaving = on ? KEY_OFF : KEY_ON;
    if (!m_Animation->Play(leaving)) return;
    if (sk::AnimationState* state = m_Animation->GetState(leaving)) state->time = 0.0;
    m_Animation->Sample();
    m_Animation->Stop();
}

SK_REGISTER(ButtonOnOff) {
    sk::RegisterComponent<ButtonOnOff, sk::Behaviour>("ButtonOnOff")
        .Field("m_Animation", &ButtonOnOff::m_Animation)
        .Field("Label_On", &ButtonOnOff::Label_On)
        .Field("Label_Off", &ButtonOnOff::Label_Off)
        .Field("Im_On", &ButtonOnOff::Im_On)
        .Method("SetDefaultState", &ButtonOnOff::SetDefaultState)
        .Method("ButtonEvent_Click", &ButtonOnOff::ButtonEvent_Click);
}
