/*
 * Turns the authored success flag into a status, sets it on the node, then ends the tree's run
 * with that same status.
 */
#include "engine/dialogue/FinishNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk {

Status FinishNode::OnExecute(Component*, Blackboard&) {
    Status outcome = success ? Status::Success : Status::Failure;
    SetStatus(outcome);
    tree()->Finish(outcome);
    return outcome;
}

SK_REGISTER(FinishNode) { RegisterNode<FinishNode, DTNode>("FinishNode").Field("success", &FinishNode::success); }

}  // namespace sk
