/*
 * Dialogue trees are exercised here as content: JSON inside scene and template files, loaded
 * through the scene manager, resource loader and content checker rather than built by hand. The
 * fixture writes its scene files first, then a test loads one, steps frames and compares object
 * positions, starter results and the shared journal. A DialogueStarter in the data launches the
 * tree, so nothing runs until frames are stepped. The last test only checks a faulty scene and
 * never plays it.
 */
#include <gtest/gtest.h>

#include "DialogueTestTypes.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace sk::test {
namespace {

// A stage: open the door (a reference in the blackboard), wait, aim, move the key (an agent chosen
// by reference), win. Started by a component of the scene.
const char* kStage = R"({"objects": [
  {"id": 1, "name": "Stage", "components": [
    {"id": 2, "type": "DialogueTreeController", "tree": {
      "blackboard": {"door": {"type": "Transform", "value": {"ref": 10}},
                     "open": {"type": "Vector3", "value": [0, 3, 0]}},
      "nodes": [
        {"id": "open", "type": "ActionNode", "outputs": ["aim"], "actions": [
          {"type": "MoveTask", "agent": {"bind": "door"}, "to": {"bind": "open"}},
          {"type": "RecordTask", "label": "wait", "duration": 0.1}]},
        {"id": "aim", "type": "ActionNode", "outputs": ["win"], "actions": [
          {"type": "AimTask", "target": {"ref": 10}},
          {"type": "MoveTask", "agent": {"ref": 20}, "to": [5, 0, 0]}]},
        {"id": "win", "type": "FinishNode"}]}},
    {"id": 3, "type": "DialogueStarter", "controller": {"ref": 2}}]},
  {"id": 10, "name": "Door"},
  {"id": 20, "name": "Key"}]})";

// Each fault in this tree matches one row of the table in the content checker test, so a change
// here needs a change there. Output "b" of the first "c" points at a node whose type is unknown;
// that yields no error of its own, because the id still exists in the file.
const char* kBroken = R"({"objects": [
  {"id": 1, "name": "Stage", "components": [{"id": 2, "type": "DialogueTreeController", "tree": {
    "blackboard": {"door": {"type": "Transform", "value": {"ref": 99}}, "m": {"type": "Matrix"}},
    "start": "ghost",
    "nodes": [
      {"id": "a", "type": "ActionNode", "outputs": ["nowhere"], "actions": [
        {"type": "RecordTask", "colour": "red", "duration": {"bind": "speed"}},
        {"type": "NoSuchTask"},
        {"type": "AimTask"}]},
      {"id": "b", "type": "NoSuchNode"},
      {"id": "c", "type": "CompareNode", "bogus": 1, "outputs": ["a", "b", "a"]},
      {"id": "c", "type": "WaitNode"},
      {"id": "j", "type": "JumpNode", "target": "far"}]}}]}]})";

// Writes a fresh scene list and two scenes for each test. The list is reloaded last, after the
// files it names are on disk; a test may then overwrite Stage.json before loading it.
class DialogueContent : public DialogueWorld {
protected:
    void SetUp() override {
        DialogueWorld::SetUp();
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Stage", "Other"]})");
        WriteAsset("Scenes/Stage.json", kStage);
        WriteAsset("Scenes/Other.json", R"({"objects": [{"name": "Nothing"}]})");
        SceneManager::ReloadSceneList();
    }
};

// The tree clock gains 1/60 s per frame. After 2 frames the door has moved but the 0.1 s wait
// still holds node "open"; 10 more frames outlast the wait and let "aim" and "win" run. The Stage
// object must stay at the origin, since both moves name another object as their agent.
TEST_F(DialogueContent, ATreeInASceneRunsWhenAComponentStartsIt) {
    ASSERT_TRUE(SceneManager::LoadNow("Stage"));
    ASSERT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
    auto* starter = SceneObject::Find("Stage")->GetComponent<DialogueStarter>();
    auto* controller = SceneObject::Find("Stage")->GetComponent<DialogueTreeController>();
    Frames(2);
    EXPECT_EQ(SceneObject::Find("Door")->transform()->localPosition(), (Vector3{0, 3, 0}));
    EXPECT_TRUE(controller->isRunning());
    EXPECT_EQ(controller->currentNode()->id(), "open");
    Frames(10);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(SceneObject::Find("Key")->transform()->localPosition(), (Vector3{5, 0, 0}));
    EXPECT_EQ(SceneObject::Find("Stage")->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(starter->results, std::vector<bool>{true});
    EXPECT_EQ(Journal::Joined(), "wait:exec wait:end");
}

// The only task is manual, so the tree cannot end by itself and is certain to be running when the
// scene changes.
TEST_F(DialogueContent, LeavingTheSceneAbandonsItsRunningTree) {
    WriteAsset("Scenes/Stage.json", R"({"objects": [{"id": 1, "name": "Stage", "components": [
        {"id": 2, "type": "DialogueTreeController", "tree": {"nodes": [{"id": "a", "type": "ActionNode",
          "actions": [{"type": "RecordTask", "label": "A", "manual": true}]}]}},
        {"type": "DialogueStarter", "controller": {"ref": 2}}]}]})");
    SceneManager::LoadNow("Stage");
    Frames(2);
    DialogueStarter* starter = SceneObject::Find("Stage")->GetComponent<DialogueStarter>();
    ASSERT_TRUE(starter);
    // A raw pointer could not be tested after the scene is gone; the handle turns false once its
    // component is destroyed.
    Handle<DialogueStarter> watched(starter);
    SceneManager::LoadScene("Other");
    Frames(2);
    EXPECT_FALSE(watched);
    EXPECT_EQ(Journal::Joined(), "A:exec A:stop");  // the task was told, nobody was called back
    // The stored Run outlives the task it came from and must report that it is no longer current.
    EXPECT_FALSE(RecordTask::runs()["A"].current());
}

// Reference 5 is an id inside the template, so each instance has to resolve it to its own Arm. The
// arm starts at (9, 9, 9), which makes a move to (0, 1, 0) visible per copy.
TEST_F(DialogueContent, TemplateCopiesRunTheirOwnTrees) {
    WriteAsset("Resources/Props/Machine.json", R"({"template": {"name": "Machine", "components": [
        {"id": 1, "type": "DialogueTreeController", "tree": {
          "blackboard": {"arm": {"type": "SceneObject", "value": {"ref": 5}}},
          "nodes": [{"id": "a", "type": "ActionNode", "actions": [
            {"type": "MoveTask", "agent": {"bind": "arm"}, "to": [0, 1, 0]}]}]}},
        {"type": "DialogueStarter", "controller": {"ref": 1}}],
      "children": [{"id": 5, "name": "Arm", "transform": {"position": [9, 9, 9]}}]}})");
    auto machine = Resources::Load<ObjectTemplate>("Props/Machine");
    ASSERT_TRUE(machine);
    SceneObject* one = machine->Instantiate();
    SceneObject* two = machine->Instantiate();
    ASSERT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
    Frames(2);
    auto arm = [](SceneObject* o) { return o->transform()->GetChild(0); };
    EXPECT_EQ(arm(one)->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(arm(two)->localPosition(), (Vector3{0, 1, 0}));
    // A copy of a live object: its tree is written out and read back, pointing at the copy's arm.
    arm(one)->setLocalPosition({9, 9, 9});
    // The tree of "one" has already ended, so its arm stays where it was just put. Had the copied
    // tree kept pointing at the old arm, "one" would end at (0, 1, 0) and "three" at (9, 9, 9),
    // the reverse of what is expected.
    SceneObject* three = SceneObject::Instantiate(one);
    ASSERT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
    Frames(2);
    EXPECT_EQ(arm(three)->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(arm(one)->localPosition(), (Vector3{9, 9, 9}));
    // A single entry shows that the copy began with empty results, although "one" already held a
    // result when it was copied.
    EXPECT_EQ(three->GetComponent<DialogueStarter>()->results, std::vector<bool>{true});
}

TEST_F(DialogueContent, TheContentCheckerNamesEveryTreeProblemWithFileAndPath) {
    WriteAsset("Scenes/Broken.json", kBroken);
    auto report = ContentChecker::Run();
    const std::string at = "Scenes/Broken.json: /objects/0/components/0/tree";
    struct Expected {
        const char* path;
        const char* message;
    } expected[] = {
        {"/blackboard/m/type", "unknown blackboard variable type \"Matrix\""},
        {"/blackboard/door/value", "unknown id 99"},
        {"/start", "unknown node \"ghost\""},
        {"/nodes/0/outputs/0", "unknown node \"nowhere\""},
        {"/nodes/0/actions/0/colour", "unknown field \"colour\" of RecordTask"},
        {"/nodes/0/actions/0/duration", "unknown blackboard variable \"speed\""},
        {"/nodes/0/actions/1/type", "unknown action task type \"NoSuchTask\""},
        {"/nodes/0/actions/2/target", "target is not set"},
        {"/nodes/1/type", "unknown dialogue node type \"NoSuchNode\""},
        {"/nodes/2/bogus", "unknown field \"bogus\" of CompareNode"},
        {"/nodes/2/outputs", "has 3 outputs; CompareNode takes at most 2"},
        {"/nodes/3/id", "node id \"c\" used twice"},
        {"/nodes/4/target", "unknown node \"far\""},
    };
    for (auto& e : expected) {
        std::string prefix = at + e.path + ": ";
        bool found = false;
        // The line must begin with the file and path, while the message may stand anywhere after
        // them. The ": " closing the prefix keeps a path from matching a longer one that starts
        // the same way.
        for (auto& line : report.errors) found = found || (line.rfind(prefix, 0) == 0 && line.find(e.message) != std::string::npos);
        EXPECT_TRUE(found) << prefix << e.message << "\n" << testing::PrintToString(report.errors);
    }
    // The loop proves that no expected error is absent; equal counts prove that nothing extra is
    // reported, such as a follow-up error caused by an earlier one.
    EXPECT_EQ(report.errors.size(), std::size(expected)) << testing::PrintToString(report.errors);
    EXPECT_EQ(World::liveComponentCount(), 0u);
}

}  // namespace
}  // namespace sk::test
