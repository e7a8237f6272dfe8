/*
 * Runs the task list of a dialogue node by polling. OnExecute attaches and resets the tasks and
 * starts the first ones, OnUpdate drives those still running, and both turn the task statuses into
 * one outcome that Done passes on. Tasks can end at any moment by changing their own status, so
 * the node reads it back after calling them. A task can also make the tree leave the node, so
 * OnExecute and OnUpdate remember the visit they began in and stop touching the list once it is
 * over.
 */
#include "engine/dialogue/ActionNode.h"

#include "engine/dialogue/DialogueTree.h"

namespace sk {

Status ActionNode::OnExecute(Component*, Blackboard&) {
    const std::uint64_t visit = visitId();
    for (auto& task : actions) {
        if (!task) continue;
        task->Attach(this);
        // A status left from an earlier visit would make AdvanceSequence take the task as already
        // ended and pass over it.
        task->MakeReady();
    }
    next_ = 0;
    Status outcome;
    if (executionMode == ActionListMode::Sequential) {
        outcome = AdvanceSequence(visit);
    } else {
        for (auto& task : actions) {
            if (!task) continue;
            task->Execute();
            if (!tree()->IsVisit(this, visit)) return Status::Running;
        }
        outcome = ParallelOutcome();
    }
    if (!tree()->IsVisit(this, visit)) return Status::Running;
    if (outcome != Status::Running) Done(outcome);
    return outcome;
}

void ActionNode::OnUpdate() {
    const std::uint64_t visit = visitId();
    Status outcome;
    if (executionMode == ActionListMode::Sequential) {
        // A task ended by a callback between frames is no longer running: it gets no Update, and
        // AdvanceSequence moves past it.
        if (next_ < actions.size() && actions[next_] && actions[next_]->isRunning()) {
            actions[next_]->Update();
            if (!tree()->IsVisit(this, visit)) return;
        }
        // If task 0 ended in the Update above, next_ goes from 0 to 1 and task 1 executes in this
        // same call; its first OnUpdate comes with the next one.
        outcome = AdvanceSequence(visit);
    } else {
        for (auto& task : actions) {
            if (!task || !task->isRunning()) continue;
            task->Update();
            if (!tree()->IsVisit(this, visit)) return;
        }
        outcome = ParallelOutcome();
    }
    if (!tree()->IsVisit(this, visit)) return;
    if (outcome != Status::Running) Done(outcome);
}

Status ActionNode::AdvanceSequence(std::uint64_t visit) {
    while (next_ < actions.size()) {
        ActionTask* task = actions[next_].get();
        if (!task) {
            ++next_;
            continue;
        }
        if (task->status() == Status::Resting) {
            task->Execute();
            // Running is just a neutral answer here, since both callers test the visit again
            // before they use the outcome.
            if (!tree()->IsVisit(this, visit)) return Status::Running;
        }
        if (task->status() == Status::Running) return Status::Running;
        if (task->status() == Status::Failure) return Status::Failure;
        ++next_;
    }
    return Status::Success;
}

// Running outranks failure: Failure, Running gives Running, and once the second task succeeds the
// result is Failure. With no tasks it is Success.
Status ActionNode::ParallelOutcome() const {
    bool failed = false;
    for (auto& task : actions) {
        if (!task) continue;
        if (task->isRunning()) return Status::Running;
        failed = failed || task->status() == Status::Failure;
    }
    return failed ? Status::Failure : Status::Success;
}

void ActionNode::Done(Status outcome) {
    // The status is set first, so it is in place when Continue moves the tree on.
    SetStatus(outcome);
    Continue(0);
}

void ActionNode::OnExit() {
    for (auto& task : actions)
        if (task && task->isRunning()) task->Interrupt();
}

void ActionNode::OnPause() {
    for (auto& task : actions)
        if (task) task->Pause();
}

void ActionNode::OnResume() {
    for (auto& task : actions)
        if (task) task->Resume();
}

void ActionNode::OnValidate(ReadContext& ctx) {
    ReadContext::PathScope scope(ctx, "actions");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) continue;
        // The path uses the position in the list, empty entries included: with entry 0 empty, a
        // problem in the next task is reported under "1".
        ReadContext::PathScope item(ctx, std::to_string(i));
        actions[i]->Validate(ctx);
    }
}

std::string ActionNode::summary() const {
    std::string out = executionMode == ActionListMode::Parallel ? "parallel:" : "sequential:";
    for (auto& task : actions) {
        if (!task) continue;
        out += " " + task->typeName();
        std::string s = task->summary();
        if (!s.empty()) out += " (" + s + ")";
    }
    return out;
}

void FieldCodec<ActionListMode>::Read(ActionListMode& out, const Json& j, ReadContext& ctx) {
    if (j.is_string() && j.get<std::string>() == "Sequential") out = ActionListMode::Sequential;
    else if (j.is_string() && j.get<std::string>() == "Parallel") out = ActionListMode::Parallel;
    else if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) out = static_cast<ActionListMode>(j.get<int>());
    else ctx.Error("expected \"Sequential\" or \"Parallel\"");
}

SK_REGISTER(ActionNode) {
    RegisterNode<ActionNode, DTNode>("ActionNode")
        .Field("actions", &ActionNode::actions)
        .Field("executionMode", &ActionNode::executionMode);
}

}  // namespace sk
