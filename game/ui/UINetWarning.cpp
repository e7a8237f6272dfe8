/*
 * Checks the network every frame and closes the window once a connection is back, unless it is
 * already closing.
 */
#include "game/ui/UINetWarning.h"

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"

void UINetWarning::Update() {
    if (sk::Application::internetReachability() != sk::NetworkReachability::NotReachable && !isClosing()) Close();
}

void UINetWarning::Close() { UIWindowBase::Close(); }

SK_REGISTER(UINetWarning) {
    sk::RegisterComponent<UINetWarning, UIWindowBase>("UINetWarning").Method("Close", &UINetWarning::Close);
}
