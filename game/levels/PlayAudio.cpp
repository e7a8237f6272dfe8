#include "game/levels/PlayAudio.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/sound/Common.h"

void PlayAudio::Play() {
    // A key the sound table lacks plays nothing; the stage goes on all the same.
    Common::PlaySoundEffect("Common:" + audioKey);
    EndAction(true);
}

void PlayAudio::OnExecute() {
    if (delay <= 0.f) Play();
}

void PlayAudio::OnUpdate() {
    if (elapsedTime() >= delay) Play();
}

SK_REGISTER(PlayAudio) {
    sk::RegisterTask<PlayAudio, sk::ActionTask>("PlayAudio")
        .Field("audioKey", &PlayAudio::audioKey)
        .Field("delay", &PlayAudio::delay);
}
