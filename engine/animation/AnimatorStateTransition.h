#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace sk {

// A way out of a state (or out of any state):
//   {"to": "Open", "conditions": [...], "hasExitTime": false, "exitTime": 1, "duration": 0.25,
//    "fixedDuration": true, "offset": 0, "canTransitionToSelf": false}
// It is taken when every condition holds and, with an exit time, once the state's normalized time
// reaches `exitTime` (below 1 in a looping state: each time a loop passes that point). `duration` is
// the cross-fade in seconds (or, without `fixedDuration`, in lengths of the state left); `offset` the
// normalized time at which the next state starts. Triggers that it tests are used up when it is taken.
struct AnimatorStateTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;
    bool fixedDuration = true;
    float offset = 0.f;
    bool canTransitionToSelf = false;  // any-state transitions only

    int destination = -1;  // resolved by the controller
};

}  // namespace sk
