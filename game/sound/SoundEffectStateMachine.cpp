/*
 * Ties a sound to an animator state: entering it completes the key from the registered m_SoundKey,
 * and an empty key leaves it silent.
 */
#include "game/sound/SoundEffectStateMachine.h"

#include "engine/core/FieldCodec.h"
#include "game/sound/Common.h"

void SoundEffectStateMachine::OnStateEnter(sk::Animator&, const sk::AnimatorStateInfo&, int) {
    if (!m_SoundKey.empty()) Common::PlaySoundEffect("Common:" + m_SoundKey);
}

SK_REGISTER(SoundEffectStateMachine) {
    sk::RegisterStateMachineBehaviour<SoundEffectStateMachine>("SoundEffectStateMachine")
        .Field("m_SoundKey", &SoundEffectStateMachine::m_SoundKey);
}
