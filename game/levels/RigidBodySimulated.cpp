/*
 * Writes the flag to the agent's body in a single step; an agent without a body is skipped and the
 * task still ends with true, so the flow is not held up.
 */
#include "game/levels/RigidBodySimulated.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/DialogueTypes.h"

void RigidBodySimulated::OnExecute() {
    if (sk::Rigidbody2D* body = agent()) body->setSimulated(isSimulated);
    EndAction(true);
}

std::string RigidBodySimulated::summary() const {
    sk::SceneObject* object = agentObject();
    return object ? object->name() : "Null";
}

SK_REGISTER(RigidBodySimulated) {
    sk::RegisterTask<RigidBodySimulated, sk::ActionTask>("RigidBodySimulated")
        .Field("isSimulated", &RigidBodySimulated::isSimulated);
}
