/*
 * Recording tasks, steerable nodes and the shared fixture behind the dialogue tests live here.
 * Tasks and wait nodes write to one static journal and leave Run and Visit handles in static maps,
 * where tests pick them up to end a task or continue from a node. The fixture clears that shared
 * state around every test, and the registration block makes the types usable from JSON.
 */
#include "DialogueTestTypes.h"

#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk::test {

std::vector<std::string>& Journal::lines() {
    static std::vector<std::string> lines;
    return lines;
}

// The separator is added only once there is text before it, so "A:exec" and "A:end" give "A:exec
// A:end" and an empty journal gives "".
std::string Journal::Joined() {
    std::string out;
    for (auto& l : lines()) out += (out.empty() ? "" : " ") + l;
    return out;
}

// Keyed by label, so a task that executes again replaces its earlier Run. Only manual tasks are
// stored.
std::map<std::string, ActionTask::Run>& RecordTask::runs() {
    static std::map<std::string, ActionTask::Run> runs;
    return runs;
}

// A failing task also writes ":end"; the failure shows only in the result passed on.
void RecordTask::End() {
    Journal::Add(label + ":end");
    EndAction(!fail);
}

// Does nothing when the tree's agent is not a controller.
void RecordTask::StopTree() {
    if (auto* c = dynamic_cast<DialogueTreeController*>(tree()->agent())) c->StopDialogue();
}

// Throwing and stopping come before the manual branch, so a task that does either here leaves no
// Run behind. A duration of zero ends the task within this call.
void RecordTask::OnExecute() {
    updates = 0;
    Journal::Add(label + ":exec");
    if (throwIn == "execute") throw std::runtime_error("task " + label + " broke");
    if (stopIn == "execute") return StopTree();
    if (manual) {
        runs()[label] = CurrentRun();
        return;
    }
    if (duration.value() <= 0.f) End();
}

void RecordTask::OnUpdate() {
    ++updates;
    lastElapsed = elapsedTime();
    if (throwIn == "update") throw std::runtime_error("task " + label + " broke");
    if (stopIn == "update") return StopTree();
    // Manual tasks ignore their duration and wait for the test.
    if (!manual && elapsedTime() >= duration.value()) End();
}

void RecordTask::OnStop() {
    Journal::Add(label + ":stop");
    // Thrown after the journal entry, so the stop is still recorded.
    if (throwIn == "stop") throw std::runtime_error("task " + label + " broke while stopping");
}

void CountTask::OnExecute() {
    counter.SetValue(counter.value() + 1);
    Journal::Add("count:" + std::to_string(counter.value()));
    EndAction();
}

// Without an agent nothing moves and the task fails.
void MoveTask::OnExecute() {
    if (Transform* t = agent()) t->setLocalPosition(to.value());
    EndAction(agent() != nullptr);
}

void AimTask::OnValidate(ReadContext& ctx) {
    if (!target) {
        // Adds "target" to the path, so the error is reported at the field and not at the whole
        // task.
        ReadContext::PathScope scope(ctx, "target");
        ctx.Error("target is not set");
    }
}

std::map<std::string, DTNode::Visit>& WaitNode::visits() {
    static std::map<std::string, DTNode::Visit> visits;
    return visits;
}

// Running keeps the tree here until someone continues the stored visit, which a later entry under
// the same id replaces.
Status WaitNode::OnExecute(Component*, Blackboard&) {
    Journal::Add(id() + ":enter");
    visits()[id()] = CurrentVisit();
    return Status::Running;
}

Status CompareNode::OnExecute(Component*, Blackboard&) {
    SetStatus(Status::Success);
    // Output 1 means "at least": 5 against 3 picks 1, and 0 against 3 picks 0.
    Continue(value.value() >= atLeast ? 1 : 0);
    return Status::Success;
}

Status BrokenNode::OnExecute(Component*, Blackboard&) {
    if (answerError) return Status::Error;
    throw std::logic_error("node " + id() + " broke");
}

void DialogueStarter::Start() {
    // The callback may come after this component is destroyed, so it holds a handle and checks it
    // instead of capturing this.
    Handle<DialogueStarter> self(this);
    if (controller) controller->StartDialogue([self](bool ok) {
        if (self) self->results.push_back(ok);
    });
}

// These names are the "type" and field names used in the JSON; a field that is not registered is
// reported as unknown.
SK_REGISTER(DialogueTestTypes) {
    RegisterTask<RecordTask, ActionTask>("RecordTask")
        .Field("label", &RecordTask::label)
        .Field("duration", &RecordTask::duration)
        .Field("fail", &RecordTask::fail)
        .Field("manual", &RecordTask::manual)
        .Field("throwIn", &RecordTask::throwIn)
        .Field("stopIn", &RecordTask::stopIn);
    RegisterTask<CountTask, ActionTask>("CountTask").Field("counter", &CountTask::counter);
    RegisterTask<MoveTask, ActionTask>("MoveTask").Field("to", &MoveTask::to);
    RegisterTask<AimTask, ActionTask>("AimTask").Field("target", &AimTask::target);
    RegisterNode<WaitNode, DTNode>("WaitNode");
    RegisterNode<CompareNode, DTNode>("CompareNode")
        .Field("value", &CompareNode::value)
        .Field("atLeast", &CompareNode::atLeast);
    RegisterNode<BrokenNode, DTNode>("BrokenNode").Field("answerError", &BrokenNode::answerError);
    RegisterComponent<DialogueStarter, Behaviour>("DialogueStarter").Field("controller", &DialogueStarter::controller);
}

void DialogueWorld::SetUp() {
    TestWorld::SetUp();
    Journal::lines().clear();
    RecordTask::runs().clear();
    WaitNode::visits().clear();
    results_.clear();
}

// Anything written while the base class tears down is cleared again by the next SetUp.
void DialogueWorld::TearDown() {
    Journal::lines().clear();
    RecordTask::runs().clear();
    WaitNode::visits().clear();
    TestWorld::TearDown();
}

DialogueTreeController* DialogueWorld::MakeController(const std::string& json, const std::string& objectName) {
    auto* c = SceneObject::Create(objectName)->AddComponent<DialogueTreeController>();
    ReadContext ctx("test tree");
    c->tree.Load(Json::parse(json), ctx);
    // References are resolved only after the whole tree is read, so the errors are complete only
    // from here on.
    ctx.ResolveRefs();
    EXPECT_TRUE(ctx.ok()) << testing::PrintToString(ctx.errors());
    return c;
}

// Loads a tree without a controller and returns its errors instead of failing the test.
std::vector<std::string> DialogueWorld::TreeErrors(const std::string& json) {
    DialogueTree tree;
    ReadContext ctx("test tree");
    tree.Load(Json::parse(json), ctx);
    ctx.ResolveRefs();
    return ctx.errors();
}

void DialogueWorld::Start(DialogueTreeController* c) {
    c->StartDialogue([this](bool ok) { results_.push_back(ok); });
}

}  // namespace sk::test
