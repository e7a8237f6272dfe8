/*
 * Runs one game mode as a dialogue tree step and picks the way on from the key the mode reports.
 * OnExecute hands the mode a callback tied to the current visit and leaves the node running; the
 * callback reaches OnModeFinish, which asks SelectOutput for the branch and then does the
 * mode-over step.
 */
#include "game/levels/ModePlayNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/DialogueTypes.h"
#include "game/levels/GameManager.h"

// For the choices "a", "", "b", the key "b" gives 2, an unknown "x" falls to the empty entry at 1,
// and an empty key gives 0 without looking at the list.
int ModePlayNode::SelectOutput(const std::vector<std::string>& choices, const std::string& key) {
    if (key.empty()) return 0;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == key) return static_cast<int>(i);
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].empty()) return static_cast<int>(i);
    return -1;
}

void ModePlayNode::HandleLevelModeOver(bool levelModeOver) {
    if (!levelModeOver) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The hint root is optional; the event is raised with or without it.
    if (manager->HintRoot) manager->HintRoot->SetActive(false);
    manager->OnLevelModeOver.Raise();
}

sk::Status ModePlayNode::OnExecute(sk::Component*, sk::Blackboard&) {
    if (!targetMode) {
        sk::Log::Error("ModePlayNode \"" + id() + "\" has no mode to play");
        return sk::Status::Error;
    }
    Visit visit = CurrentVisit();
    // The callback holds a copy of the visit and finds the node through it, not through this, so a
    // finish that comes when the node can't be found is dropped.
    targetMode->Begin([visit](std::string key) {
        if (auto* node = dynamic_cast<ModePlayNode*>(visit.node())) node->OnModeFinish(visit, key);
    });
    return sk::Status::Running;
}

void ModePlayNode::OnModeFinish(const Visit& visit, const std::string& key) {
    // A finish reported after the tree left this visit moves nothing.
    if (visit.current()) {
        SetStatus(sk::Status::Success);
        const int output = SelectOutput(branchChoices, key);
        if (output >= 0) visit.Continue(output);
        // No matching output and no default: the tree waits here.
    }
    // Outside the check on purpose of order: a late finish still closes the level's mode phase.
    HandleLevelModeOver(levelModeOver);
}

std::string ModePlayNode::summary() const {
    std::string s = targetMode ? targetMode->sceneObject()->name() : std::string("(no mode)");
    s += " [";
    // Two choices a and b on an object M read as M ["a", "b"].
    for (std::size_t i = 0; i < branchChoices.size(); ++i) s += (i ? ", \"" : "\"") + branchChoices[i] + "\"";
    return s + "]";
}

void ModePlayNode::OnValidate(sk::ReadContext& ctx) {
    if (!targetMode) {
        sk::ReadContext::PathScope scope(ctx, "targetMode");
        ctx.Error("targetMode is not set");
    }
}

SK_REGISTER(ModePlayNode) {
    sk::RegisterNode<ModePlayNode, sk::DTNode>("ModePlayNode")
        .Field("levelModeOver", &ModePlayNode::levelModeOver)
        .Field("targetMode", &ModePlayNode::targetMode)
        .Field("branchChoices", &ModePlayNode::branchChoices);
}
