#pragma once
#include <string>

#include "engine/animation/StateMachineBehaviour.h"

// On an animator state: plays "Common:" + its key each time the state is entered.
class SoundEffectStateMachine : public sk::StateMachineBehaviour {
public:
    std::string m_SoundKey;
    void OnStateEnter(sk::Animator& animator, const sk::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
