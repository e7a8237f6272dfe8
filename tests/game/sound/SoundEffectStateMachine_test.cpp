/*
 * Drives an animator through two states whose behaviours carry a sound key and checks what
 * entering each one plays. The trigger moves it from Closed, with an empty key, to Open, whose key
 * "door" is played as "Common:door".
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "game/sound/Common.h"
#include "game/sound/SoundEffectStateMachine.h"
#include "tests/game/sound/SoundWorld.h"

namespace {

class StateSound : public sk::test::SoundWorld {};

TEST_F(StateSound, EnteringAStatePlaysItsKeyAndAnEmptyKeyPlaysNothing) {
    Clip("Audio/door", 0.2);
    StartPlayer();
    WriteAsset("Resources/Anim/Door.json", R"({"type": "AnimatorController",
      "parameters": [{"name": "open", "type": "Trigger"}],
      "defaultState": "Closed",
      "states": [
        {"name": "Closed", "behaviours": [{"type": "SoundEffectStateMachine", "m_SoundKey": ""}],
         "transitions": [{"to": "Open", "conditions": [{"parameter": "open", "mode": "If"}]}]},
        {"name": "Open", "behaviours": [{"type": "SoundEffectStateMachine", "m_SoundKey": "door"}]}]})");
    auto* door = sk::SceneObject::Create("door");
    auto* animator = door->AddComponent<sk::Animator>();
    animator->controller = sk::Resources::Load<sk::AnimatorController>("Anim/Door");
    ASSERT_TRUE(animator->controller);
    Frames(3);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:door"));
    animator->SetTrigger("open");
    // The clip lasts 12 frames, so it is still playing 2 frames after the trigger.
    Frames(2);
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:door"));
    // A lookup of an unknown key would log a warning, so a quiet log shows that the empty key is
    // skipped before any lookup.
    EXPECT_TRUE(log_.Messages(sk::LogKind::Warning).empty()) << log_.Dump();
}

}  // namespace
