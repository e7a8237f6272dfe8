/*
 * Asks the shared bubble to hide and finishes within the same call, without waiting for it.
 */
#include "game/levels/DialogHide.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/UIBranchChoice.h"

void DialogHide::OnExecute() {
    UIBranchChoice::HideDialog();
    EndAction(true);
}

SK_REGISTER(DialogHide) { sk::RegisterTask<DialogHide, sk::ActionTask>("DialogHide"); }
