/*
 * Loads dialogue trees from JSON whose task and node parameters are either constants or bound to
 * named blackboard variables, runs them and checks what the tasks read and wrote. A bound
 * parameter goes to its variable when the task runs, so a value changed between two runs is seen
 * by the second. A table of faulty trees checks that a mismatch is reported on loading, with its
 * JSON path. The remaining tests use a Blackboard directly, for typed access and object
 * references, and write a tree out to read it back.
 */
#include <gtest/gtest.h>

#include "DialogueTestTypes.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk::test {
namespace {

struct Span {
    float from = 0.f;
    float to = 0.f;
};

// Keeps the span it was given, to show a value type added by a subsystem binds like a built-in one.
class SpanTask : public ActionTask {
public:
    BBParameter<Span> span;
    // Static because the tree creates the task from JSON and the test holds no pointer to it.
    static inline Span seen;

protected:
    // EndAction is called at once, so the task is finished within its first execution.
    void OnExecute() override {
        seen = span.value();
        EndAction();
    }
};

// Span needs both registrations: the record tells how its JSON is read, and the value type lets a
// blackboard variable name "Span" as its type.
SK_REGISTER(BlackboardTestTypes) {
    RegisterRecord<Span>("Span").Field("from", &Span::from).Field("to", &Span::to);
    Blackboard::RegisterValueType<Span>("Span");
    RegisterTask<SpanTask, ActionTask>("SpanTask").Field("span", &SpanTask::span);
}

using Blackboards = DialogueWorld;

TEST_F(Blackboards, ParametersReadTheirConstantOrTheirVariable) {
    // The wait nodes hold the tree after each move, so that one position can be checked before the
    // next task overwrites it.
    DialogueTreeController* c = MakeController(R"({
        "blackboard": {"dest": {"type": "Vector3", "value": [4, 5, 6]}},
        "nodes": [
          {"id": "a", "type": "ActionNode", "outputs": ["w1"], "actions": [{"type": "MoveTask", "to": [1, 2, 3]}]},
          {"id": "w1", "type": "WaitNode", "outputs": ["b"]},
          {"id": "b", "type": "ActionNode", "outputs": ["w2"], "actions": [{"type": "MoveTask", "to": {"bind": "dest"}}]},
          {"id": "w2", "type": "WaitNode"}]})");
    Transform* t = c->transform();
    Start(c);
    Frames(1);
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
    // Output 0 of w1 leads to b, whose task is bound to dest.
    WaitNode::visits()["w1"].Continue(0);
    Frames(1);
    EXPECT_EQ(t->localPosition(), (Vector3{4, 5, 6}));
    // The variable is read when the task runs, not when the tree was read.
    EXPECT_TRUE(c->blackboard().Set("dest", Vector3{7, 8, 9}));
    // Starts the loaded tree again from a, without reading the JSON anew, so w1 has to be passed a
    // second time.
    c->tree.Start();
    Frames(1);
    WaitNode::visits()["w1"].Continue(0);
    Frames(1);
    EXPECT_EQ(t->localPosition(), (Vector3{7, 8, 9}));
}

TEST_F(Blackboards, BoundParametersWriteTheirVariable) {
    DialogueTreeController* c = MakeController(R"({
        "blackboard": {"n": {"type": "int", "value": 10}},
        "nodes": [{"id": "a", "type": "ActionNode", "actions": [
          {"type": "CountTask", "counter": {"bind": "n"}}, {"type": "CountTask", "counter": 0}]}]})");
    Start(c);
    Frames(1);
    // The bound counter takes n from 10 to 11. The second task counts its own constant from 0 to 1
    // and leaves n alone.
    EXPECT_EQ(c->blackboard().Get<int>("n"), 11);
    EXPECT_EQ(Journal::Joined(), "count:11 count:1");
}

TEST_F(Blackboards, ValueTypesAddedBySubsystemsBind) {
    DialogueTreeController* c = MakeController(R"({
        "blackboard": {"s": {"type": "Span", "value": {"from": 1.5, "to": 2.5}}},
        "nodes": [{"id": "a", "type": "ActionNode", "actions": [{"type": "SpanTask", "span": {"bind": "s"}}]}]})");
    Start(c);
    Frames(1);
    EXPECT_FLOAT_EQ(SpanTask::seen.from, 1.5f);
    EXPECT_FLOAT_EQ(SpanTask::seen.to, 2.5f);
}

// A tree with one fault, the JSON path its error must name and a piece of the message to expect.
struct BadBinding {
    const char* tree;
    const char* path;
    const char* message;
};

class BlackboardErrors : public DialogueWorld, public testing::WithParamInterface<BadBinding> {};

TEST_P(BlackboardErrors, AreReportedAtTheirPath) {
    auto errors = TreeErrors(GetParam().tree);
    // One fault must give one error, without others following from it.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    // The colon after the path makes the match end there, so an error at /blackboard/f/value does
    // not pass for one at /blackboard/f.
    EXPECT_NE(errors[0].find(std::string("test tree: ") + GetParam().path + ": "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
}

// Types must match exactly: an int variable is refused for a float parameter, with no conversion.
// "value" may be left out, as for door, but a key other than the known ones is an error at the
// variable itself.
INSTANTIATE_TEST_SUITE_P(
    Table, BlackboardErrors,
    testing::Values(
        BadBinding{R"({"blackboard": {"speed": {"type": "int", "value": 2}}, "nodes": [{"id": "a", "type": "ActionNode",
                      "actions": [{"type": "RecordTask", "duration": {"bind": "speed"}}]}]})",
                   "/nodes/0/actions/0/duration", "blackboard variable \"speed\" is int, not float"},
        BadBinding{R"({"nodes": [{"id": "a", "type": "ActionNode", "actions": [{"type": "RecordTask", "duration": {"bind": "nope"}}]}]})",
                   "/nodes/0/actions/0/duration", "unknown blackboard variable \"nope\""},
        BadBinding{R"({"blackboard": {"door": {"type": "Transform"}}, "nodes": [
                      {"id": "c", "type": "CompareNode", "value": {"bind": "door"}}]})",
                   "/nodes/0/value", "is Transform, not int"},
        BadBinding{R"({"blackboard": {"s": {"type": "string"}}, "nodes": [{"id": "a", "type": "ActionNode",
                      "actions": [{"type": "MoveTask", "agent": {"bind": "s"}}]}]})",
                   "/nodes/0/actions/0/agent", "is string, not SceneObject"},
        BadBinding{R"({"nodes": [{"id": "c", "type": "CompareNode", "value": {"bind": 3}}]})", "/nodes/0/value",
                   "a binding is"},
        BadBinding{R"({"blackboard": {"m": {"type": "Matrix"}}, "nodes": [{"id": "w", "type": "WaitNode"}]})",
                   "/blackboard/m/type", "unknown blackboard variable type \"Matrix\""},
        BadBinding{R"({"blackboard": {"f": {"type": "float", "value": "fast"}}, "nodes": [{"id": "w", "type": "WaitNode"}]})",
                   "/blackboard/f/value", "expected a number"},
        BadBinding{R"({"blackboard": {"f": {"type": "float", "initial": 1}}, "nodes": [{"id": "w", "type": "WaitNode"}]})",
                   "/blackboard/f", "unknown key \"initial\""}));

TEST_F(Blackboards, TypedAccessByName) {
    Blackboard bb;
    // The C++ type of the value decides the type of the new variable, so 2.5f makes a float, and
    // later calls have to use that type.
    EXPECT_TRUE(bb.Set("speed", 2.5f));  // a new variable
    EXPECT_TRUE(bb.Set("name", std::string("door")));
    EXPECT_FLOAT_EQ(bb.Get<float>("speed"), 2.5f);
    EXPECT_EQ(bb.Get<std::string>("name"), "door");
    EXPECT_EQ(bb.Find("speed")->typeName(), "float");
    // A missing name gives the fallback without a warning, as the next check confirms.
    EXPECT_EQ(bb.Get<int>("missing", 7), 7);
    EXPECT_EQ(log_.Count(LogKind::Warning), 0);
    EXPECT_EQ(bb.Get<int>("speed", 7), 7);  // another type: the fallback, and a warning
    EXPECT_FALSE(bb.Set("speed", 3));
    EXPECT_FLOAT_EQ(bb.Get<float>("speed"), 2.5f);
    // One warning from the Get as int and one from the refused Set; neither changed the stored
    // 2.5.
    EXPECT_EQ(log_.Count(LogKind::Warning, {"\"speed\" is float, not int"}), 2);
    std::string error;
    // The name alone decides: adding it again fails even with the same type.
    EXPECT_EQ(bb.AddVariable("speed", "float", &error), nullptr);
    EXPECT_NE(error.find("already exists"), std::string::npos);
}

// A reference variable is declared as one kind but can be set and read as another: the object
// leads to its component and the component back to its object. It fails where the object has no
// such component.
TEST_F(Blackboards, ReferencesHoldWhatTheObjectStandsFor) {
    auto* door = SceneObject::Create("Door");
    auto* stage = SceneObject::Create("Stage");
    auto* controller = stage->AddComponent<DialogueTreeController>();
    Blackboard bb;
    std::string error;
    ASSERT_NE(bb.AddVariable("t", "Transform", &error), nullptr) << error;
    ASSERT_NE(bb.AddVariable("obj", "SceneObject", &error), nullptr) << error;
    ASSERT_NE(bb.AddVariable("ctl", "DialogueTreeController", &error), nullptr) << error;
    EXPECT_TRUE(bb.Set("t", Handle<SceneObject>(door)));  // an object stands for its transform
    EXPECT_EQ(bb.Get<Handle<Transform>>("t").get(), door->transform());
    EXPECT_EQ(bb.Get<Handle<SceneObject>>("t").get(), door);
    EXPECT_TRUE(bb.Set("obj", Handle<Transform>(stage->transform())));  // a component for its object
    EXPECT_EQ(bb.Get<Handle<SceneObject>>("obj").get(), stage);
    // The variable holds the stage object, and the controller is found on it at the time of
    // reading.
    EXPECT_EQ(bb.Get<Handle<DialogueTreeController>>("obj").get(), controller);
    EXPECT_FALSE(bb.Set("ctl", Handle<SceneObject>(door)));  // the door has no controller
    EXPECT_FALSE(bb.Get<Handle<DialogueTreeController>>("t"));  // a transform variable cannot hold one
    Object::DestroyImmediate(door);
    EXPECT_FALSE(bb.Get<Handle<Transform>>("t"));  // a destroyed object counts as absent
}

TEST_F(Blackboards, ATreeWrittenOutReadsBackTheSame) {
    // Fields are spelled out even where they are null, empty or false, because the saved tree has
    // to equal this text as a whole and not just in the parts that matter.
    const char* text = R"({"start": "a",
        "blackboard": {"n": {"type": "int", "value": 3}, "dest": {"type": "Vector3", "value": [1.0, 2.0, 0.0]}},
        "nodes": [
          {"id": "a", "type": "ActionNode", "outputs": ["c"], "actions": [
             {"type": "MoveTask", "agent": null, "to": {"bind": "dest"}},
             {"type": "RecordTask", "agent": null, "label": "A", "duration": 0.5, "fail": false, "manual": false,
              "throwIn": "", "stopIn": ""}],
           "executionMode": "Parallel"},
          {"id": "c", "type": "CompareNode", "outputs": [null, "j"], "value": {"bind": "n"}, "atLeast": 2},
          {"id": "j", "type": "JumpNode", "outputs": [], "target": "a"}]})";
    DialogueTree tree;
    ReadContext ctx("round trip");
    tree.Load(Json::parse(text), ctx);
    // Runs after the whole tree is read, since a reference may name something further down; ok()
    // is asked only then, so that errors from this step count too.
    ctx.ResolveRefs();
    ASSERT_TRUE(ctx.ok()) << testing::PrintToString(ctx.errors());
    WriteContext w;
    Json saved = tree.Save(w);
    EXPECT_EQ(saved, Json::parse(text)) << saved.dump(2);
    DialogueTree again;
    ReadContext ctx2("again");
    again.Load(saved, ctx2);
    EXPECT_TRUE(ctx2.ok()) << testing::PrintToString(ctx2.errors());
    // Equal JSON only shows that saving is right; comparing the descriptions shows that the second
    // load built the same tree from it.
    EXPECT_EQ(again.Describe(), tree.Describe());
}

}  // namespace
}  // namespace sk::test
