#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DTNode.h"
#include "engine/dialogue/Status.h"

namespace sk {

class ActionTask;
class Component;
class DialogueTree;

// Cleared when its tree goes away or is read again: visits and task runs handed out test it.
struct DialogueTreeLife {
    DialogueTree* tree = nullptr;
};

// One dialogue tree: nodes with ordered outputs, a start node and a blackboard, and the state of its
// run. Authored inside a scene, as the "tree" field of a DialogueTreeController:
//   {"start": "hello", "blackboard": {...variables...},
//    "nodes": [{"id": "hello", "type": "ActionNode", "outputs": ["ask"], "actions": [...]}, ...]}
// The tree moves only at its steps (Tick, from the controller's per-frame callback): a start enters
// the start node at the next step, a Continue asked from anywhere is applied at the next step, and a
// chain of nodes that continue at once is followed within one step. Ending a run happens at once.
class DialogueTree {
public:
    DialogueTree();
    ~DialogueTree();
    DialogueTree(const DialogueTree&) = delete;
    DialogueTree& operator=(const DialogueTree&) = delete;

    // ---- content ----
    // Replaces everything (a running tree is abandoned first); problems go to `ctx` with their path.
    void Load(const Json& j, ReadContext& ctx);
    Json Save(WriteContext& ctx) const;
    const std::vector<std::unique_ptr<DTNode>>& nodes() const { return nodes_; }
    DTNode* FindNode(std::string_view id) const;
    DTNode* NodeAt(int index) const;
    DTNode* startNode() const { return NodeAt(startIndex_); }
    Blackboard& blackboard() { return blackboard_; }
    const Blackboard& blackboard() const { return blackboard_; }
    // Every node on a line: id, type, status, outputs and summary.
    std::string Describe() const;

    // The component nodes and tasks act for (the controller); its object is the tasks' default agent.
    void SetAgent(Component* agent) { agent_ = agent; }
    Component* agent() const { return agent_; }

    // ---- running ----
    // Starts a run from the start node (entered at the next step). A run still going is stopped first.
    // `onFinish` is called once when this run ends, with whether it ended in success.
    void Start(std::function<void(bool success)> onFinish = {});
    // Ends the run (as a failure), whatever it is doing; nothing when not running.
    void Stop() { Finish(Status::Failure); }
    // Ends the run with `result` (Success, Failure or Error): leaves the current node, stopping its
    // tasks, then raises `finished` and calls the run's callback.
    void Finish(Status result);
    // The owner goes away: leaves the current node without calling anyone back.
    void Abandon();
    void Pause();
    void Resume();
    // One step: the run's clock advances by `deltaTime`, the current node is updated and waiting
    // transitions are applied.
    void Tick(float deltaTime);

    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    DTNode* currentNode() const { return current_; }
    // Resting before the first run, Running during one, then how the last one ended.
    Status status() const { return status_; }
    // Seconds of the current run on the tree's clock (scaled time, pauses left out).
    double clock() const { return clock_; }
    std::uint64_t runId() const { return runId_; }

    Event<DTNode*> nodeEntered;
    Event<Status> finished;

    // ---- for nodes and tasks ----
    bool ContinueFrom(const DTNode* node, std::uint64_t visit, int outputIndex);
    bool JumpFrom(const DTNode* node, std::uint64_t visit, const DTNode* target);
    bool IsVisit(const DTNode* node, std::uint64_t visit) const {
        return running_ && node && current_ == node && node->visitId() == visit;
    }
    std::uint64_t NextSerial() { return ++serial_; }
    const std::shared_ptr<DialogueTreeLife>& life() const { return life_; }
    // Runs node or task code. An exception is logged (with the node, the task and the agent's
    // object) and ends the run with Error; the answer is then false.
    template <typename F>
    bool Call(const DTNode* node, const ActionTask* task, const char* what, F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            ReportException(node, task, what, std::current_exception());
            return false;
        }
    }

    // Transitions followed in one step at most; a loop of nodes that never wait goes on next frame.
    static constexpr int kMaxStepsPerTick = 1000;

private:
    struct Pending {
        enum class Kind { None, Enter, Output } kind = Kind::None;
        int target = -1;
        int output = -1;
    };
    void ReadNode(const Json& j, ReadContext& ctx, std::vector<std::string>& unreadable);
    void ProcessPending();
    void Enter(int index);
    void ReportException(const DTNode* node, const ActionTask* task, const char* what, std::exception_ptr error);

    std::vector<std::unique_ptr<DTNode>> nodes_;
    std::map<std::string, int, std::less<>> byId_;
    std::string startId_;
    int startIndex_ = -1;
    Blackboard blackboard_;
    Component* agent_ = nullptr;
    std::shared_ptr<DialogueTreeLife> life_;

    bool running_ = false;
    bool paused_ = false;
    Status status_ = Status::Resting;
    DTNode* current_ = nullptr;
    Pending pending_;
    std::function<void(bool)> onFinish_;
    double clock_ = 0.0;
    std::uint64_t runId_ = 0;
    std::uint64_t serial_ = 0;
    bool warnedLoop_ = false;
};

namespace detail {
template <>
struct HasOwnCodec<DialogueTree> : std::true_type {};
}  // namespace detail

template <>
struct FieldCodec<DialogueTree> {
    static void Read(DialogueTree& out, const Json& j, ReadContext& ctx) { out.Load(j, ctx); }
    static Json Write(const DialogueTree& v, WriteContext& ctx) { return v.Save(ctx); }
};

}  // namespace sk
