#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/animation/BlendTree.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace sk {

// A state of an animator controller: what it plays (a clip, a blend tree, or nothing for a state that
// only waits: it then counts one second per loop), how fast, its behaviours and its transitions.
//   {"name": "Idle", "clip": "Anim/Idle", "speed": 1, "behaviours": [...], "transitions": [...]}
//   {"name": "Slide", "blendTree": {...}}
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    std::optional<BlendTree> blendTree;
    float speed = 1.f;
    std::vector<StateMachineBehaviourSpec> behaviours;
    std::vector<AnimatorStateTransition> transitions;
};

}  // namespace sk
