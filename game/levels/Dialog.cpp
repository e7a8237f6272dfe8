/*
 * Shows a line of speech in the shared bubble and ends the action from the bubble's completion
 * callback, not from OnExecute itself. Without a text asset the bubble is still requested, with an
 * empty string.
 */
#include "game/levels/Dialog.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/UIBranchChoice.h"

void Dialog::OnExecute() {
    const std::string text = dialogText ? dialogText->GetTranslation() : std::string();
    // A bubble finishing after this run was cut short ends nothing.
    Run run = CurrentRun();
    UIBranchChoice::ShowDialog(text, dialogArrowLeft, overDelay, [run] { run.EndAction(true); });
}

std::string Dialog::summary() const {
    if (!dialogText) return {};
    std::string s = dialogText->GetTranslation();
    if (s.size() > 30) {
        // Steps back over UTF-8 continuation bytes so the cut never splits a character: if byte 30
        // is the second byte of one, the text ends at 29.
        std::size_t n = 30;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s.resize(n);
    }
    return "<i>' " + s + " '</i>";
}

SK_REGISTER(Dialog) {
    sk::RegisterTask<Dialog, sk::ActionTask>("Dialog")
        .Field("dialogText", &Dialog::dialogText)
        .Field("dialogArrowLeft", &Dialog::dialogArrowLeft)
        .Field("overDelay", &Dialog::overDelay);
}
