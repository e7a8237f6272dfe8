/*
 * Marks itself succeeded and sends the run on to the node whose id is in target. The link step
 * reports an empty, unknown or self-pointing target as a content error.
 */
#include "engine/dialogue/JumpNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk {

Status JumpNode::OnExecute(Component*, Blackboard&) {
    DTNode* to = tree()->FindNode(target);
    // The lookup is repeated on each run, and a miss ends in Error without continuing anywhere.
    if (!to) {
        Log::Error("jump node \"" + id() + "\": no node \"" + target + "\" to jump to");
        return Status::Error;
    }
    SetStatus(Status::Success);
    ContinueTo(to);
    return Status::Success;
}

void JumpNode::OnLinked(ReadContext& ctx) {
    ReadContext::PathScope scope(ctx, "target");
    if (target.empty()) ctx.Error("a jump node needs a target node id");
    else if (!tree()->FindNode(target)) ctx.Error("unknown node \"" + target + "\"");
    else if (tree()->FindNode(target) == this) ctx.Error("node \"" + id() + "\" jumps to itself");
}

SK_REGISTER(JumpNode) { RegisterNode<JumpNode, DTNode>("JumpNode").Field("target", &JumpNode::target); }

}  // namespace sk
