/*
 * Starts a list of game modes together and lets the first to finish choose the branch by its place
 * in the list. OnExecute gives each set mode a callback carrying its index as text, and
 * OnModeFinish turns that text back into an output number. The mode-over step is shared with
 * ModePlayNode.
 */
#include "game/levels/MultiModePlayNode.h"

#include <charconv>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/ModePlayNode.h"

sk::Status MultiModePlayNode::OnExecute(sk::Component*, sk::Blackboard&) {
    if (branchModes.empty()) {
        sk::Log::Error("MultiModePlayNode \"" + id() + "\" has no modes to play");
        return sk::Status::Error;
    }
    Visit visit = CurrentVisit();
    for (std::size_t i = 0; i < branchModes.size(); ++i) {
        if (!branchModes[i]) {
            sk::Log::Error("MultiModePlayNode \"" + id() + "\": mode " + std::to_string(i) + " is not set");
            // A gap is skipped without renumbering: with mode 0 unset, mode 1 still leads to
            // output 1.
            continue;
        }
        const std::string index = std::to_string(i);
        // The mode's own key is ignored. The index is captured by value because the loop has long
        // moved on when a mode finishes.
        branchModes[i]->Begin([visit, index](std::string) {
            if (auto* node = dynamic_cast<MultiModePlayNode*>(visit.node())) node->OnModeFinish(visit, index);
        });
    }
    return sk::Status::Running;
}

void MultiModePlayNode::OnModeFinish(const Visit& visit, const std::string& key) {
    // The other modes go on; one finishing after the tree moved on only repeats the mode-over step.
    if (visit.current()) {
        SetStatus(sk::Status::Success);
        int output = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), output);
        // The whole text has to be a number: "2" gives output 2, while "2a" or an empty text falls
        // back to 0.
        if (ec != std::errc() || p != key.data() + key.size()) output = 0;
        visit.Continue(output);
    }
    // Runs for each mode that finishes, so with levelModeOver set listeners can hear the event
    // more than once per visit.
    ModePlayNode::HandleLevelModeOver(levelModeOver);
}

std::string MultiModePlayNode::summary() const {
    std::string s;
    for (auto& m : branchModes) s += (s.empty() ? "" : ", ") + (m ? m->sceneObject()->name() : std::string("(none)"));
    return s;
}

void MultiModePlayNode::OnValidate(sk::ReadContext& ctx) {
    sk::ReadContext::PathScope scope(ctx, "branchModes");
    if (branchModes.empty()) ctx.Error("branchModes is empty");
    // Each unset entry gets its own error under its index, so one pass reports them all.
    for (std::size_t i = 0; i < branchModes.size(); ++i)
        if (!branchModes[i]) {
            sk::ReadContext::PathScope item(ctx, std::to_string(i));
            ctx.Error("mode is not set");
        }
}

SK_REGISTER(MultiModePlayNode) {
    sk::RegisterNode<MultiModePlayNode, sk::DTNode>("MultiModePlayNode")
        .Field("levelModeOver", &MultiModePlayNode::levelModeOver)
        .Field("branchModes", &MultiModePlayNode::branchModes);
}
