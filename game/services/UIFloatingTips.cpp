/*
 * Open sets the text, starts the clip and schedules Close by name, so the caller does not have to
 * remove the tip.
 */
#include "game/services/UIFloatingTips.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

void UIFloatingTips::Open(std::string txt) {
    if (Label_Info) Label_Info->text = std::move(txt);
    float seconds = kWithoutClip;
    if (m_Animation && m_Animation->clip) {
        seconds = m_Animation->clip->length();
        m_Animation->Play();
    } else {
        sk::Log::Error("UIFloatingTips: the tip has no animation clip; it closes after " + std::to_string(kWithoutClip) + " s");
    }
    // The delay is the clip's length, or kWithoutClip when the animation or its clip is missing.
    Invoke("Close", seconds);
}

void UIFloatingTips::Close() { UIWindowBase::Close(); }

SK_REGISTER(UIFloatingTips) {
    sk::RegisterComponent<UIFloatingTips, UIWindowBase>("UIFloatingTips")
        .Field("m_Animation", &UIFloatingTips::m_Animation)
        .Field("Label_Info", &UIFloatingTips::Label_Info)
        .Method("Close", &UIFloatingTips::Close);
}
