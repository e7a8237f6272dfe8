/*
 * Registers a state's authored fields by name, so states can be read and written as records with
 * their clip, blend tree, behaviours and transitions nested inside.
 */
#include "engine/animation/AnimatorState.h"

#include "engine/core/FieldCodec.h"

namespace sk {

SK_REGISTER(AnimatorState) {
    RegisterRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("blendTree", &AnimatorState::blendTree)
        .Field("speed", &AnimatorState::speed)
        .Field("behaviours", &AnimatorState::behaviours)
        .Field("transitions", &AnimatorState::transitions);
}

}  // namespace sk
