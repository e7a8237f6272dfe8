/*
 * Trees are driven frame by frame here to pin down the order in which nodes and tasks start, end
 * and stop. A table of self-ending trees checks the journal and final status, and the single tests
 * then cover late reports, restarts, stops, pauses, exceptions and endless loops. Most build a
 * controller from JSON, start it, step frames and steer it through the handles that manual tasks
 * and wait nodes leave in static maps. Requests made between frames take effect only at the next
 * step, so a Frames call usually stands between an action and its check.
 */
#include <gtest/gtest.h>

#include "DialogueTestTypes.h"
#include "engine/core/Time.h"
#include "engine/dialogue/ActionNode.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk::test {
namespace {

// One row of the table test: a tree and what it must leave behind.
struct TreeCase {
    // Becomes part of the generated test name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    const char* tree;
    // The exact journal, entries joined by single spaces; empty when no recording task runs.
    const char* journal;
    // The final status of the tree, not of its tasks: a failed task still lets its node go on to
    // the next one, so such rows expect Success. Only a FinishNode with "success": false gives
    // Failure in this table.
    Status result;
};

// Every tree here ends by itself within a second.
const TreeCase kTrees[] = {
    {"Linear",
     R"({"nodes": [
        {"id": "a", "type": "ActionNode", "outputs": ["b"], "actions": [{"type": "RecordTask", "label": "A"}]},
        {"id": "b", "type": "ActionNode", "outputs": ["end"], "actions": [{"type": "RecordTask", "label": "B"}]},
        {"id": "end", "type": "FinishNode"}]})",
     "A:exec A:end B:exec B:end", Status::Success},
    {"NodeWithoutOutputsEndsInSuccess",
     R"({"nodes": [{"id": "a", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "A"}]}]})",
     "A:exec A:end", Status::Success},
    {"BranchesByOutput",
     R"({"nodes": [
        {"id": "pick", "type": "CompareNode", "value": 5, "atLeast": 3, "outputs": ["low", "high"]},
        {"id": "low", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "L"}]},
        {"id": "high", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "H"}]}]})",
     "H:exec H:end", Status::Success},
    {"EmptyOutputSlotEndsInSuccess",
     R"({"nodes": [
        {"id": "pick", "type": "CompareNode", "value": 0, "atLeast": 3, "outputs": [null, "high"]},
        {"id": "high", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "H"}]}]})",
     "", Status::Success},
    {"FinishWithFailure",
     R"({"nodes": [
        {"id": "a", "type": "ActionNode", "outputs": ["lose"], "actions": [{"type": "RecordTask", "label": "A"}]},
        {"id": "lose", "type": "FinishNode", "success": false},
        {"id": "never", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "N"}]}]})",
     "A:exec A:end", Status::Failure},
    {"SequentialRunsOneAfterAnother",
     R"({"nodes": [{"id": "a", "type": "ActionNode", "actions": [
        {"type": "RecordTask", "label": "A", "duration": 0.1},
        {"type": "RecordTask", "label": "B", "duration": 0.05},
        {"type": "RecordTask", "label": "C"}]}]})",
     "A:exec A:end B:exec B:end C:exec C:end", Status::Success},
    {"ParallelStartsAllAndWaitsForTheLast",
     R"({"nodes": [{"id": "a", "type": "ActionNode", "executionMode": "Parallel", "outputs": ["z"], "actions": [
        {"type": "RecordTask", "label": "A", "duration": 0.2},
        {"type": "RecordTask", "label": "B", "duration": 0.05},
        {"type": "RecordTask", "label": "C"}]},
        {"id": "z", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "Z"}]}]})",
     "A:exec B:exec C:exec C:end B:end A:end Z:exec Z:end", Status::Success},
    {"SequentialFailureSkipsTheRestButGoesOn",
     R"({"nodes": [{"id": "a", "type": "ActionNode", "outputs": ["z"], "actions": [
        {"type": "RecordTask", "label": "A", "fail": true},
        {"type": "RecordTask", "label": "B"}]},
        {"id": "z", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "Z"}]}]})",
     "A:exec A:end Z:exec Z:end", Status::Success},
    {"ParallelFailureWaitsForTheOthers",
     R"({"nodes": [{"id": "a", "type": "ActionNode", "executionMode": 1, "outputs": ["z"], "actions": [
        {"type": "RecordTask", "label": "A", "fail": true},
        {"type": "RecordTask", "label": "B", "duration": 0.05}]},
        {"id": "z", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "Z"}]}]})",
     "A:exec A:end B:exec B:end Z:exec Z:end", Status::Success},
    {"EmptyActionListGoesOnAtOnce",
     R"({"nodes": [{"id": "a", "type": "ActionNode", "outputs": ["z"]},
        {"id": "z", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "Z"}]}]})",
     "Z:exec Z:end", Status::Success},
    {"JumpLoopsUntilTheCountIsReached",
     R"({"blackboard": {"n": {"type": "int", "value": 0}}, "nodes": [
        {"id": "inc", "type": "ActionNode", "outputs": ["check"], "actions": [{"type": "CountTask", "counter": {"bind": "n"}}]},
        {"id": "check", "type": "CompareNode", "value": {"bind": "n"}, "atLeast": 3, "outputs": ["again", "done"]},
        {"id": "again", "type": "JumpNode", "target": "inc"},
        {"id": "done", "type": "FinishNode"}]})",
     "count:1 count:2 count:3", Status::Success},
    {"StartsAtTheNamedNode",
     R"({"start": "b", "nodes": [
        {"id": "a", "type": "ActionNode", "outputs": ["b"], "actions": [{"type": "RecordTask", "label": "A"}]},
        {"id": "b", "type": "ActionNode", "actions": [{"type": "RecordTask", "label": "B"}]}]})",
     "B:exec B:end", Status::Success},
};

class DialogueTrees : public DialogueWorld, public testing::WithParamInterface<TreeCase> {};

// Sixty frames are one second of tree time, so a new row has to end within that. In the jump loop,
// for example, n becomes 1 and 2 and CompareNode picks output 0, back to "inc"; at 3 it picks
// output 1 and the tree finishes, giving "count:1 count:2 count:3".
TEST_P(DialogueTrees, RunToTheirEnd) {
    const TreeCase& c = GetParam();
    DialogueTreeController* controller = MakeController(c.tree);
    Start(controller);
    Frames(60);
    EXPECT_EQ(Journal::Joined(), c.journal);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(controller->tree.status(), c.result);
    // The callback must have been called exactly once, with true only for Success.
    EXPECT_EQ(results_, std::vector<bool>{c.result == Status::Success});
    EXPECT_EQ(log_.Count(LogKind::Error) + log_.Count(LogKind::Exception), 0) << log_.Dump();
}

// Names the cases after their rows, so a failure shows "Linear" and not an index.
INSTANTIATE_TEST_SUITE_P(Table, DialogueTrees, testing::ValuesIn(kTrees),
                         [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

using DialogueRun = DialogueWorld;

// Wait nodes stay Running until a test calls Continue on their visit. From w2, output 0 leads to
// w3 and output 1 to w4; those two have no outputs, so continuing from either ends the tree.
const char* kWaitChain = R"({"nodes": [
    {"id": "w1", "type": "WaitNode", "outputs": ["w2"]},
    {"id": "w2", "type": "WaitNode", "outputs": ["w3", "w4"]},
    {"id": "w3", "type": "WaitNode"},
    {"id": "w4", "type": "WaitNode"}]})";

// Between the start and the first step the tree counts as running but has no current node. Code
// that reads currentNode() right after starting must expect null.
TEST_F(DialogueRun, StartEntersTheStartNodeAtTheNextStep) {
    DialogueTreeController* c = MakeController(kWaitChain);
    Start(c);
    EXPECT_TRUE(c->isRunning());
    EXPECT_EQ(c->currentNode(), nullptr);
    EXPECT_EQ(Journal::Joined(), "");
    Frames(1);
    ASSERT_NE(c->currentNode(), nullptr);
    EXPECT_EQ(c->currentNode()->id(), "w1");
    EXPECT_EQ(c->currentNode()->status(), Status::Running);
}

// Continue only records a request, and the move happens at the next step. That lets a node or task
// call it from its own callback without the tree changing underneath it.
TEST_F(DialogueRun, ContinueMovesOnAtTheNextStepAndOnlyOncePerVisit) {
    DialogueTreeController* c = MakeController(kWaitChain);
    std::vector<std::string> entered;
    c->tree.nodeEntered.Add([&](DTNode* n) { entered.push_back(n->id()); });
    Start(c);
    Frames(1);
    EXPECT_TRUE(WaitNode::visits()["w1"].Continue(0));
    EXPECT_EQ(c->currentNode()->id(), "w1");  // not inside the caller
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "w2");
    DTNode::Visit w2 = WaitNode::visits()["w2"];
    EXPECT_TRUE(w2.Continue(1));
    // Had the second request replaced the first, the tree would go to w3 instead of w4.
    EXPECT_FALSE(w2.Continue(0));  // the first request of a visit wins
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "w4");
    EXPECT_EQ(entered, (std::vector<std::string>{"w1", "w2", "w4"}));
    // The cast holds because the JSON declares w1 as a WaitNode. Leaving it once must count one
    // exit.
    EXPECT_EQ(static_cast<WaitNode*>(c->tree.FindNode("w1"))->exits, 1);
}

// Both ways to continue are tried, through the old visit and on the node itself; each must refuse
// because the node is no longer the current one.
TEST_F(DialogueRun, ContinueFromANodeTheTreeHasLeftDoesNothing) {
    DialogueTreeController* c = MakeController(kWaitChain);
    Start(c);
    Frames(1);
    DTNode::Visit w1 = WaitNode::visits()["w1"];
    DTNode* w1Node = c->tree.FindNode("w1");
    w1.Continue(0);
    Frames(1);
    ASSERT_EQ(c->currentNode()->id(), "w2");
    // A late report from the first node must not drive the second (whose output 0 leads to w3).
    EXPECT_FALSE(w1.current());
    EXPECT_FALSE(w1.Continue(0));
    EXPECT_FALSE(w1Node->Continue(0));
    // Extra frames give a wrongly accepted request time to show, as it would only act at a later
    // step.
    Frames(3);
    EXPECT_EQ(c->currentNode()->id(), "w2");
    EXPECT_TRUE(c->isRunning());
}

// The visit must belong to one entry, not to the node: "w" is current both times, so comparing
// nodes alone would let the old visit through.
TEST_F(DialogueRun, AVisitFromAnEarlierEntryOfTheSameNodeDoesNothing) {
    DialogueTreeController* c = MakeController(R"({"nodes": [
        {"id": "w", "type": "WaitNode", "outputs": ["back", "out"]},
        {"id": "back", "type": "JumpNode", "target": "w"},
        {"id": "out", "type": "WaitNode"}]})");
    Start(c);
    Frames(1);
    // Copied out of the map because entering "w" again overwrites the entry under the same id.
    DTNode::Visit first = WaitNode::visits()["w"];
    first.Continue(0);
    // One frame is enough to leave "w", pass through the jump and enter "w" again, since a jump
    // does not wait.
    Frames(1);
    ASSERT_EQ(c->currentNode()->id(), "w");  // entered again
    DTNode::Visit second = WaitNode::visits()["w"];
    EXPECT_FALSE(first.current());
    // If accepted, output 1 would lead to "out", and the check below would no longer find "w".
    EXPECT_FALSE(first.Continue(1));
    EXPECT_TRUE(second.current());
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "w");
    EXPECT_EQ(Journal::Joined(), "w:enter w:enter");
}

// Three ways for a visit to go stale: the tree stopped, the tree started again at the same node,
// and the tree destroyed with its object.
TEST_F(DialogueRun, VisitsOfAStoppedRestartedOrDestroyedTreeDoNothing) {
    DialogueTreeController* c = MakeController(kWaitChain);
    Start(c);
    Frames(1);
    DTNode::Visit old = WaitNode::visits()["w1"];
    c->StopDialogue();
    EXPECT_FALSE(old.Continue(0));
    Start(c);
    Frames(1);
    ASSERT_EQ(c->currentNode()->id(), "w1");
    // The tree is at w1 again, yet this visit comes from the run before the restart.
    EXPECT_FALSE(old.Continue(0));
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "w1");
    DTNode::Visit live = WaitNode::visits()["w1"];
    Object::Destroy(c->sceneObject());
    // Destroy takes effect as frames go on, so one is stepped before the visit is checked.
    Frames(1);
    EXPECT_EQ(live.node(), nullptr);
    EXPECT_FALSE(live.current());
    EXPECT_FALSE(live.Continue(0));
    EXPECT_EQ(results_, (std::vector<bool>{false}));  // a destroyed controller calls no one back
}

// w1 has a single output, so index 5 has nothing behind it. This counts as a normal end, like an
// empty output slot, and both the finished event and the callback report it once.
TEST_F(DialogueRun, OutputIndexOutsideTheNodesOutputsEndsInSuccess) {
    DialogueTreeController* c = MakeController(kWaitChain);
    std::vector<Status> ends;
    c->tree.finished.Add([&](Status s) { ends.push_back(s); });
    Start(c);
    Frames(1);
    WaitNode::visits()["w1"].Continue(5);
    Frames(1);
    EXPECT_FALSE(c->isRunning());
    EXPECT_EQ(c->tree.status(), Status::Success);
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(ends, std::vector<Status>{Status::Success});
    EXPECT_EQ(static_cast<WaitNode*>(c->tree.FindNode("w1"))->exits, 1);
}

// The task in "a" runs until a test ends it through RecordTask::runs()["A"]; the tree then waits
// in "b". This makes the moment of finishing exact, with no dependence on durations.
const char* kManual = R"({"nodes": [
    {"id": "a", "type": "ActionNode", "outputs": ["b"], "actions": [{"type": "RecordTask", "label": "A", "manual": true}]},
    {"id": "b", "type": "WaitNode"}]})";

// The frame that starts a task does not update it: after 1 frame there are 0 updates, and after 3
// more there are 3 updates and 3/60 s elapsed. Two frames at time scale 0 raise the updates to 5
// and leave the elapsed time alone.
TEST_F(DialogueRun, TasksUpdateFromTheFrameAfterTheyStartOnTheTreeClock) {
    DialogueTreeController* c = MakeController(kManual);
    // The casts rely on kManual: "a" is an ActionNode and its first action a RecordTask. The
    // pointer stays owned by the node.
    auto* task = static_cast<RecordTask*>(static_cast<ActionNode*>(c->tree.FindNode("a"))->actions[0].get());
    Start(c);
    Frames(1);
    EXPECT_TRUE(task->isRunning());
    EXPECT_EQ(task->updates, 0);
    EXPECT_FLOAT_EQ(task->elapsedTime(), 0.f);
    Frames(3);
    EXPECT_EQ(task->updates, 3);
    EXPECT_NEAR(task->elapsedTime(), 3.f / 60.f, 1e-4);
    Time::setTimeScale(0.f);  // scaled time holds the tree, yet it keeps being updated
    Frames(2);
    // The time scale is global state, so it is put back before anything else depends on the clock.
    Time::setTimeScale(1.f);
    EXPECT_NEAR(task->elapsedTime(), 3.f / 60.f, 1e-4);
    EXPECT_EQ(task->updates, 5);
    // Ending the task changes its status and resets its elapsed time at once; only the move to "b"
    // waits for a step.
    RecordTask::runs()["A"].EndAction();
    EXPECT_EQ(task->status(), Status::Success);
    EXPECT_FLOAT_EQ(task->elapsedTime(), 0.f);
    EXPECT_EQ(c->currentNode()->id(), "a");  // the node notices at its next step
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "b");
    EXPECT_EQ(c->tree.FindNode("a")->status(), Status::Success);
}

// The same task object serves both runs, so the Run handle has to tell them apart. An old
// asynchronous finish arriving after a restart must not cut the new run short.
TEST_F(DialogueRun, AFinishFromAnOlderRunNeverEndsANewerOne) {
    DialogueTreeController* c = MakeController(kManual);
    Start(c);
    Frames(1);
    // A copy is needed, as the second execution stores its own Run under the label "A".
    ActionTask::Run first = RecordTask::runs()["A"];
    c->StopDialogue();
    Start(c);
    Frames(1);
    ActionTask::Run second = RecordTask::runs()["A"];
    EXPECT_FALSE(first.current());
    first.EndAction();
    Frames(2);
    EXPECT_EQ(c->currentNode()->id(), "a");
    EXPECT_TRUE(second.current());
    second.EndAction();
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "b");
}

// The first callback hears false as part of the restart, before the second run reports anything.
// It must not be called again when the second run succeeds.
TEST_F(DialogueRun, StartingAgainStopsTheRunningOneAndItsCallbackHearsOnce) {
    DialogueTreeController* c = MakeController(kManual);
    std::vector<std::string> heard;
    c->StartDialogue([&](bool ok) { heard.push_back(ok ? "first:ok" : "first:stopped"); });
    Frames(1);
    c->StartDialogue([&](bool ok) { heard.push_back(ok ? "second:ok" : "second:stopped"); });
    Frames(1);
    RecordTask::runs()["A"].EndAction();
    Frames(1);
    // "b" has no outputs, so continuing from it ends the tree in success.
    WaitNode::visits()["b"].Continue(0);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:stopped", "second:ok"}));
    EXPECT_EQ(Journal::Joined(), "A:exec A:stop A:exec b:enter");
}

// Stopping a tree that never started leaves it Resting, whereas stopping a running one gives
// Failure and reports false to the callback.
TEST_F(DialogueRun, StopEndsTheRunningTaskAndWorksWhenNotRunning) {
    DialogueTreeController* c = MakeController(kManual);
    c->StopDialogue();  // nothing running: nothing happens
    EXPECT_EQ(c->tree.status(), Status::Resting);
    Start(c);
    Frames(2);
    auto* task = static_cast<ActionNode*>(c->tree.FindNode("a"))->actions[0].get();
    c->StopDialogue();
    EXPECT_FALSE(c->isRunning());
    EXPECT_FALSE(task->isRunning());
    EXPECT_EQ(c->currentNode(), nullptr);
    // Taken after the stop, so any later increase would mean that the tree still updates a stopped
    // task.
    int updates = static_cast<RecordTask*>(task)->updates;
    Frames(3);
    EXPECT_EQ(static_cast<RecordTask*>(task)->updates, updates);
    EXPECT_EQ(Journal::Joined(), "A:exec A:stop");
    EXPECT_EQ(c->tree.status(), Status::Failure);
    EXPECT_EQ(results_, std::vector<bool>{false});
}

// The stop arrives while the node is still looping over its parallel tasks. Both P and S must get
// exactly one stop, in list order, including S, whose own callback made the request. The node must
// not go on to "b" afterwards.
TEST_F(DialogueRun, StoppingFromInsideATaskIsSafe) {
    for (const char* when : {"execute", "update"}) {
        Journal::lines().clear();
        results_.clear();
        DialogueTreeController* c = MakeController(std::string(R"({"nodes": [{"id": "a", "type": "ActionNode",
            "executionMode": "Parallel", "outputs": ["b"], "actions": [
            {"type": "RecordTask", "label": "P", "manual": true},
            {"type": "RecordTask", "label": "S", "manual": true, "stopIn": ")") + when + R"("}]},
            {"id": "b", "type": "WaitNode"}]})");
        Start(c);
        Frames(3);
        EXPECT_FALSE(c->isRunning()) << when;
        EXPECT_EQ(results_, std::vector<bool>{false}) << when;
        EXPECT_EQ(Journal::Joined(), "P:exec S:exec P:stop S:stop") << when;
        // Each round needs its own controller, and the old one goes at once so that it takes no
        // part in the next round.
        Object::DestroyImmediate(c->sceneObject());
    }
}

// The tree must have fully ended before it calls back, or the restart would collide with the run
// being closed. Calls one and two start it again and the third does not, giving three runs.
TEST_F(DialogueRun, AFinishCallbackMayStartTheTreeAgain) {
    DialogueTreeController* c = MakeController(R"({"nodes": [
        {"id": "a", "type": "ActionNode", "outputs": ["end"], "actions": [{"type": "RecordTask", "label": "A"}]},
        {"id": "end", "type": "FinishNode"}]})");
    int runs = 0;
    // Needs a named std::function type: a lambda declared with auto could not refer to itself in
    // its own body.
    std::function<void(bool)> again = [&](bool) {
        if (++runs < 3) c->StartDialogue(again);
    };
    c->StartDialogue(again);
    Frames(10);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(Journal::Joined(), "A:exec A:end A:exec A:end A:exec A:end");
    EXPECT_FALSE(c->isRunning());
}

// P is started first and never ends by itself, so the journal shows whether a failure in X also
// stops its running neighbour. X gets its own stop as well, even though it threw.
TEST_F(DialogueRun, ExceptionsEndTheTreeWithAnErrorAndStopItsTasks) {
    struct Case {
        const char* actions;
        const char* journal;
        const char* message;
    } cases[] = {
        {R"([{"type": "RecordTask", "label": "P", "manual": true}, {"type": "RecordTask", "label": "X", "throwIn": "execute"}])",
         "P:exec X:exec P:stop X:stop", "task X broke"},
        {R"([{"type": "RecordTask", "label": "P", "manual": true}, {"type": "RecordTask", "label": "X", "manual": true, "throwIn": "update"}])",
         "P:exec X:exec P:stop X:stop", "task X broke"},
    };
    for (auto& k : cases) {
        Journal::lines().clear();
        results_.clear();
        log_.Clear();
        DialogueTreeController* c = MakeController(std::string(R"({"nodes": [{"id": "a", "type": "ActionNode",
            "executionMode": "Parallel", "outputs": ["b"], "actions": )") + k.actions + R"(}, {"id": "b", "type": "WaitNode"}]})");
        Start(c);
        Frames(3);
        EXPECT_FALSE(c->isRunning());
        EXPECT_EQ(c->tree.status(), Status::Error);
        EXPECT_EQ(results_, std::vector<bool>{false});
        EXPECT_EQ(Journal::Joined(), k.journal);
        EXPECT_EQ(log_.Count(LogKind::Exception, {k.message}), 1) << log_.Dump();
        // The tree is not wedged: it runs again.
        Journal::lines().clear();
        Start(c);
        Frames(1);
        // Only the first 13 characters, "P:exec X:exec", are common to both cases. When X throws
        // in execute, the stops follow within this same frame; when it throws in update, they come
        // a frame later.
        EXPECT_EQ(Journal::Joined().substr(0, 13), "P:exec X:exec");
        Object::DestroyImmediate(c->sceneObject());
    }
}

// A node can fail by throwing or by returning Status::Error; both must leave the node and the tree
// in Error.
TEST_F(DialogueRun, ANodeThatThrowsOrAnswersErrorEndsTheTree) {
    for (const char* broken : {R"({"id": "x", "type": "BrokenNode"})", R"({"id": "x", "type": "BrokenNode", "answerError": true})"}) {
        results_.clear();
        log_.Clear();
        DialogueTreeController* c = MakeController(std::string(R"({"nodes": [)") + broken + "]}");
        Start(c);
        Frames(2);
        EXPECT_FALSE(c->isRunning());
        EXPECT_EQ(c->tree.status(), Status::Error);
        EXPECT_EQ(c->tree.FindNode("x")->status(), Status::Error);
        EXPECT_EQ(results_, std::vector<bool>{false});
        // A throw is logged as an exception and a returned error as an error naming the node. The
        // sum must be 1, so one failure is not logged twice.
        EXPECT_EQ(log_.Count(LogKind::Exception, {"node x broke"}) + log_.Count(LogKind::Error, {"\"x\""}), 1) << log_.Dump();
        Object::DestroyImmediate(c->sceneObject());
    }
}

// An exception from OnStop must not leave the tree half stopped: it is logged, and the callback
// still hears false.
TEST_F(DialogueRun, AnExceptionWhileStoppingIsLoggedAndTheStopCompletes) {
    DialogueTreeController* c = MakeController(R"({"nodes": [{"id": "a", "type": "ActionNode", "actions": [
        {"type": "RecordTask", "label": "X", "manual": true, "throwIn": "stop"}]}]})");
    Start(c);
    Frames(1);
    c->StopDialogue();
    EXPECT_FALSE(c->isRunning());
    EXPECT_EQ(results_, std::vector<bool>{false});
    EXPECT_EQ(log_.Count(LogKind::Exception, {"broke while stopping"}), 1);
}

// Two frames give 1 update, the five paused frames add none, and the frame after resuming gives
// the second.
TEST_F(DialogueRun, PauseHoldsTheClockAndTheTasks) {
    DialogueTreeController* c = MakeController(kManual);
    auto* task = static_cast<RecordTask*>(static_cast<ActionNode*>(c->tree.FindNode("a"))->actions[0].get());
    Start(c);
    Frames(2);
    c->PauseDialogue();
    EXPECT_TRUE(c->isPaused());
    Frames(5);
    EXPECT_EQ(task->updates, 1);
    EXPECT_NEAR(task->elapsedTime(), 1.f / 60.f, 1e-4);
    c->ResumeDialogue();
    Frames(1);
    EXPECT_EQ(task->updates, 2);
    c->PauseDialogue();
    // Ending a task is accepted during a pause, but the node acts on it only after the tree is
    // resumed.
    RecordTask::runs()["A"].EndAction();
    Frames(2);
    EXPECT_EQ(c->currentNode()->id(), "a");  // nothing moves while paused
    c->ResumeDialogue();  // the task has ended: it is not resumed
    Frames(1);
    EXPECT_EQ(c->currentNode()->id(), "b");
    EXPECT_EQ(Journal::Joined(), "A:exec A:pause A:resume A:pause b:enter");
}

// Two jumps pointing at each other never wait, so the tree has to cut off its steps within a frame
// and carry on in the next. It stays running, and the warning appears once over three frames, not
// once per frame.
TEST_F(DialogueRun, ALoopThatNeverWaitsDoesNotHangTheFrame) {
    DialogueTreeController* c = MakeController(R"({"nodes": [
        {"id": "a", "type": "JumpNode", "target": "b"}, {"id": "b", "type": "JumpNode", "target": "a"}]})");
    Start(c);
    Frames(3);
    EXPECT_TRUE(c->isRunning());
    EXPECT_EQ(log_.Count(LogKind::Warning, {"in one frame"}), 1);
    c->StopDialogue();
    EXPECT_FALSE(c->isRunning());
}

// With no node to enter, the failure is reported inside StartDialogue: the callback has already
// run when Start returns, without a frame. The error carries the object's name so the controller
// can be found.
TEST_F(DialogueRun, ATreeWithoutNodesEndsAtOnceWithAnError) {
    auto* c = SceneObject::Create("Empty")->AddComponent<DialogueTreeController>();
    Start(c);
    EXPECT_FALSE(c->isRunning());
    EXPECT_EQ(c->tree.status(), Status::Error);
    EXPECT_EQ(results_, std::vector<bool>{false});
    EXPECT_EQ(log_.Count(LogKind::Error, {"no start node", "\"Empty\""}), 1);
}

// Starting is accepted while the component is still enabled, but no step happens while it is
// disabled. The pending start is kept and carried out once it is enabled again.
TEST_F(DialogueRun, DisabledControllerHoldsItsTree) {
    DialogueTreeController* c = MakeController(kWaitChain);
    Start(c);
    c->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(c->currentNode(), nullptr);
    c->SetEnabled(true);
    Frames(2);
    ASSERT_NE(c->currentNode(), nullptr);
    EXPECT_EQ(c->currentNode()->id(), "w1");
}

}  // namespace
}  // namespace sk::test
