#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The click sound of a button (every click) or a toggle (switching on only), when sound effects are
// allowed. A button whose handler plays the click itself must not carry one, or the tap sounds twice.
class ButtonSoundEffect : public sk::Behaviour {
public:
    enum class UiType { Button = 0, Toggle = 1 };
    enum class ButtonType { Nomal = 0 };

    UiType uiType = UiType::Button;
    ButtonType MusicType = ButtonType::Nomal;

    void Start() override;
    void OnDestroy() override;
    void Play();

private:
    sk::EventToken token_ = 0;
    int subscribed_ = -1;  // the control listened to: 0 button, 1 toggle
};
