/*
 * Subscribes to the object's button or toggle in Start and unsubscribes in OnDestroy, playing the
 * shared click sound in between. The token and subscribed_ carry what was really attached from one
 * to the other.
 */
#include "game/ui/ButtonSoundEffect.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/sound/Common.h"
#include "game/sound/Voice.h"

void ButtonSoundEffect::Start() {
    // The listeners hold a handle instead of a bare this, so a call that arrives after the
    // component is gone does nothing.
    sk::Handle<ButtonSoundEffect> self(this);
    if (uiType == UiType::Button) {
        if (auto* button = GetComponent<sk::ui::Button>()) {
            token_ = button->onClick.AddListener([self] {
                // The switch is read on each click, so changing the setting takes effect without
                // subscribing again.
                if (self && Voice::GetVoice()) self->Play();
            });
            subscribed_ = 0;
        }
    } else if (uiType == UiType::Toggle) {
        if (auto* toggle = GetComponent<sk::ui::Toggle>()) {
            token_ = toggle->onValueChanged.AddListener([self](bool on) {
                if (self && on && Voice::GetVoice()) self->Play();
            });
            subscribed_ = 1;
        }
    }
}

void ButtonSoundEffect::OnDestroy() {
    // Goes by subscribed_ and not by uiType, which is public and may have changed since Start, or
    // may name a control that was not found. The value -1 means there is nothing to remove.
    if (subscribed_ == 0) {
        if (auto* button = GetComponent<sk::ui::Button>()) button->onClick.RemoveListener(token_);
    } else if (subscribed_ == 1) {
        if (auto* toggle = GetComponent<sk::ui::Toggle>()) toggle->onValueChanged.RemoveListener(token_);
    }
    subscribed_ = -1;
}

// Does not check the sound switch itself; the listeners do that before calling.
void ButtonSoundEffect::Play() {
    if (MusicType == ButtonType::Nomal) Common::PlaySoundEffect("Common:button");
}

SK_REGISTER(ButtonSoundEffect) {
    sk::RegisterComponent<ButtonSoundEffect, sk::Behaviour>("ButtonSoundEffect")
        .Field("uiType", &ButtonSoundEffect::uiType)
        .Field("MusicType", &ButtonSoundEffect::MusicType)
        .Method("Play", &ButtonSoundEffect::Play);
}
