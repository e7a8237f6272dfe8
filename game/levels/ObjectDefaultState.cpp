/*
 * Places an object at a set position and rotation as a one-step action that ends in the same call.
 * A missing object gives a warning and the action still ends with success.
 */
#include "game/levels/ObjectDefaultState.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/dialogue/DialogueTypes.h"

void ObjectDefaultState::OnExecute() {
    if (sk::SceneObject* target = Target.get()) {
        target->transform()->setPosition(position);
        target->transform()->setEulerAngles(rotation);
    } else {
        // A destroyed target counts as absent: the stage goes on without it.
        sk::Log::Warning("ObjectDefaultState: no Target to place");
    }
    EndAction(true);
}

void ObjectDefaultState::OnValidate(sk::ReadContext& ctx) {
    // An unset Target is an error at validation, but a mere warning in OnExecute, where the object
    // may have been destroyed since.
    if (!Target) {
        sk::ReadContext::PathScope scope(ctx, "Target");
        ctx.Error("Target is not set");
    }
}

SK_REGISTER(ObjectDefaultState) {
    sk::RegisterTask<ObjectDefaultState, sk::ActionTask>("ObjectDefaultState")
        .Field("Target", &ObjectDefaultState::Target)
        .Field("position", &ObjectDefaultState::position)
        .Field("rotation", &ObjectDefaultState::rotation);
}
