/*
 * Registers a transition's authored fields by name. The destination index is left out because it
 * is derived: the controller looks it up from "to" when it validates, so it has no place in the
 * JSON.
 */
#include "engine/animation/AnimatorStateTransition.h"

#include "engine/core/FieldCodec.h"

namespace sk {

SK_REGISTER(AnimatorStateTransition) {
    RegisterRecord<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("to", &AnimatorStateTransition::to)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("fixedDuration", &AnimatorStateTransition::fixedDuration)
        .Field("offset", &AnimatorStateTransition::offset)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

}  // namespace sk
