/*
 * Advances the owned tree by the scaled frame time on each update, and registers the tree field
 * and four playback calls by name.
 */
#include "engine/dialogue/DialogueTreeController.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

namespace sk {

void DialogueTreeController::StartDialogue(std::function<void(bool success)> onFinish) {
    tree.Start(std::move(onFinish));
}

void DialogueTreeController::Update() { tree.Tick(Time::deltaTime()); }

SK_REGISTER(DialogueTreeController) {
    // The cast picks the StartDialogue overload without a callback; the bare name would be
    // ambiguous between the two.
    RegisterComponent<DialogueTreeController, Behaviour>("DialogueTreeController")
        .Field("tree", &DialogueTreeController::tree)
        .Method("StartDialogue", static_cast<void (DialogueTreeController::*)()>(&DialogueTreeController::StartDialogue))
        .Method("StopDialogue", &DialogueTreeController::StopDialogue)
        .Method("PauseDialogue", &DialogueTreeController::PauseDialogue)
        .Method("ResumeDialogue", &DialogueTreeController::ResumeDialogue);
}

}  // namespace sk
