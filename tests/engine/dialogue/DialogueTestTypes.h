#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/dialogue/BBParameter.h"
#include "engine/dialogue/DTNode.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "support/TestWorld.h"

namespace sk::test {

// What the test nodes and tasks did, in order ("A:exec", "A:end", "A:stop", ...).
struct Journal {
    static std::vector<std::string>& lines();
    static void Add(std::string line) { lines().push_back(std::move(line)); }
    static std::string Joined();
};

// A task that writes its life to the journal. Ends at once unless `duration` > 0 (then when its
// elapsed time reaches it) or `manual` (then only through its run, kept in runs()).
class RecordTask : public ActionTask {
public:
    std::string label;
    BBParameter<float> duration = 0.f;
    bool fail = false;
    bool manual = false;
    std::string throwIn;  // "execute", "update" or "stop"
    std::string stopIn;   // "execute" or "update": stops the controller from inside

    int updates = 0;
    float lastElapsed = -1.f;
    static std::map<std::string, ActionTask::Run>& runs();

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;
    void OnPause() override { Journal::Add(label + ":pause"); }
    void OnResume() override { Journal::Add(label + ":resume"); }

private:
    void End();
    void StopTree();
};

// Adds one to an int parameter (usually bound to a blackboard variable) and ends.
class CountTask : public ActionTask {
public:
    BBParameter<int> counter = 0;

protected:
    void OnExecute() override;
};

// Puts its agent transform at `to` and ends.
class MoveTask : public ActionTaskOf<Transform> {
public:
    BBParameter<Vector3> to;

protected:
    void OnExecute() override;
};

// Needs a target; the content check reports one left empty.
class AimTask : public ActionTask {
public:
    Handle<Transform> target;

protected:
    void OnExecute() override { EndAction(); }
    void OnValidate(ReadContext& ctx) override;
};

// Waits until someone continues it through its visit, kept in visits() by node id.
class WaitNode : public DTNode {
public:
    int maxOutConnections() const override { return -1; }
    static std::map<std::string, DTNode::Visit>& visits();
    int exits = 0;

protected:
    Status OnExecute(Component* agent, Blackboard& blackboard) override;
    void OnExit() override { ++exits; }
};

// Continues on output 1 when `value` is at least `atLeast`, else on output 0.
class CompareNode : public DTNode {
public:
    BBParameter<int> value = 0;
    int atLeast = 0;
    int maxOutConnections() const override { return 2; }

protected:
    Status OnExecute(Component* agent, Blackboard& blackboard) override;
};

// Throws in OnExecute, or answers Error when `answerError` is set.
class BrokenNode : public DTNode {
public:
    bool answerError = false;

protected:
    Status OnExecute(Component* agent, Blackboard& blackboard) override;
};

// Starts its controller when first active and remembers how each run ended.
class DialogueStarter : public Behaviour {
public:
    Handle<DialogueTreeController> controller;
    std::vector<bool> results;
    void Start() override;
};

// A fresh world whose tests build controllers from tree JSON.
class DialogueWorld : public TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // A controller on a new object, its tree read from `json`; read errors fail the test.
    DialogueTreeController* MakeController(const std::string& json, const std::string& objectName = "Stage");
    // The errors reading `json` as a tree reports.
    std::vector<std::string> TreeErrors(const std::string& json);
    // Starts `c`, remembering each result in results_.
    void Start(DialogueTreeController* c);

    std::vector<bool> results_;
};

}  // namespace sk::test
