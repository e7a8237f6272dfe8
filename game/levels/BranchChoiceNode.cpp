/*
 * Opens the choice bubble, stays Running until an icon is picked, then continues the dialogue on
 * the output with the icon's index. The pick arrives through a callback tied to the visit that
 * opened the bubble, so a late pick from an earlier visit has no effect.
 */
#include "game/levels/BranchChoiceNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/LevelTrace.h"
#include "game/levels/UIBranchChoice.h"

sk::Status BranchChoiceNode::OnExecute(sk::Component*, sk::Blackboard&) {
    std::vector<std::shared_ptr<sk::SpriteAsset>> icons;
    icons.reserve(branchChoices.size());
    // Icons keep the order of branchChoices, because the index picked is used directly as the
    // output number.
    for (auto& c : branchChoices) icons.push_back(c.Icon);
    const std::string text = dialogText ? dialogText->GetTranslation() : std::string();
    Visit visit = CurrentVisit();
    UIBranchChoice::CreatChoice(text, dialogArrowLeft, icons, [visit](int index) {
        if (auto* node = dynamic_cast<BranchChoiceNode*>(visit.node())) node->OnSelect(visit, index);
    });
    return sk::Status::Running;
}

void BranchChoiceNode::OnSelect(const Visit& visit, int index) {
    if (!visit.current()) return;
    SetStatus(sk::Status::Success);
    visit.Continue(index);
}

std::string BranchChoiceNode::summary() const {
    std::string s = dialogText ? dialogText->GetTranslation() : std::string();
    if (s.size() > 30) {
        // Backs up to the start of a UTF-8 character so that none is split. With one ASCII letter
        // followed by three-byte characters, byte 30 is the last byte of the character starting at
        // 28, so the cut falls at 28.
        std::size_t n = 30;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s.resize(n);
    }
    return "'" + s + "' " + std::to_string(branchChoices.size()) + " icons";
}

SK_REGISTER(BranchChoiceNode) {
    sk::RegisterRecord<BranchChoiceNode::Choice>("BranchChoiceNode.Choice").Field("Icon", &BranchChoiceNode::Choice::Icon);
    sk::RegisterNode<BranchChoiceNode, sk::DTNode>("BranchChoiceNode")
        .Field("dialogText", &BranchChoiceNode::dialogText)
        .Field("dialogArrowLeft", &BranchChoiceNode::dialogArrowLeft)
        .Field("branchChoices", &BranchChoiceNode::branchChoices);
}
