#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/dialogue/DTNode.h"

namespace sk {

// How an action node runs its tasks: one after another, or all at once.
enum class ActionListMode { Sequential = 0, Parallel = 1 };

// Runs a list of action tasks, then continues on its only output. Sequential: each task starts once
// the one before it has ended; the first failure ends the list. Parallel: all start together and the
// list ends when the last one has ended, failed if any failed. The node's status is the list's
// outcome; an empty list continues at once.
class ActionNode : public DTNode {
public:
    std::vector<std::unique_ptr<ActionTask>> actions;
    ActionListMode executionMode = ActionListMode::Sequential;

    int maxOutConnections() const override { return 1; }
    std::string summary() const override;

protected:
    Status OnExecute(Component* agent, Blackboard& blackboard) override;
    void OnUpdate() override;
    void OnExit() override;
    void OnPause() override;
    void OnResume() override;
    void OnValidate(ReadContext& ctx) override;

private:
    // Starts tasks in order while the ones before have ended; Running while one still runs.
    Status AdvanceSequence(std::uint64_t visit);
    Status ParallelOutcome() const;
    void Done(Status outcome);
    std::size_t next_ = 0;
};

// Authored as "Sequential" or "Parallel" (or 0 and 1).
template <>
struct FieldCodec<ActionListMode> {
    static void Read(ActionListMode& out, const Json& j, ReadContext& ctx);
    static Json Write(ActionListMode v, WriteContext&) { return v == ActionListMode::Parallel ? "Parallel" : "Sequential"; }
};

}  // namespace sk
