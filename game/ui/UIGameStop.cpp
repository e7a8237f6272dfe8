#include "game/ui/UIGameStop.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

void UIGameStop::Start() {
    // Closed before its first frame (a close clip may keep it alive): freezing now would never end.
    if (isClosing()) return;
    sk::Time::setTimeScale(0.f);
}

void UIGameStop::Close() {
    const bool first = !isClosing();
    UIWindowBase::Close();
    if (first) sk::Time::setTimeScale(1.f);
}

SK_REGISTER(UIGameStop) { sk::RegisterComponent<UIGameStop, UIWindowBase>("UIGameStop"); }
