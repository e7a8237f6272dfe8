/*
 * Runs a single stage step that closes the flow at one pipe end, leaving the force choice to the
 * step's data, and finishes in the same call.
 */
#include "game/levels/PipeHeaderClose.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/PipeHeaderBase.h"

void PipeHeaderClose::OnExecute() {
    // A pipe end already gone has nothing to close; the stage goes on.
    if (pipeHeader) pipeHeader->CloseFuild(foceClose);
    EndAction(true);
}

std::string PipeHeaderClose::summary() const {
    // An end that is unset or gone prints as Null.
    return std::string("PipeHeaderClose ") + (pipeHeader ? pipeHeader->sceneObject()->name() : "Null");
}

SK_REGISTER(PipeHeaderClose) {
    sk::RegisterTask<PipeHeaderClose, sk::ActionTask>("PipeHeaderClose")
        .Field("pipeHeader", &PipeHeaderClose::pipeHeader)
        .Field("foceClose", &PipeHeaderClose::foceClose);
}
