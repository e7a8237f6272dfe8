/*
 * Builds the same prefixed key that SkeletonAnimationPlay plays, so a sound started there can be
 * stopped here by its `audioKey`.
 */
#include "game/levels/StopAudio.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/sound/Common.h"

void StopAudio::OnExecute() {
    Common::StopSoundEffect("Common:" + audioKey);
    EndAction(true);
}

SK_REGISTER(StopAudio) { sk::RegisterTask<StopAudio, sk::ActionTask>("StopAudio").Field("audioKey", &StopAudio::audioKey); }
