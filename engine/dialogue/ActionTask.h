#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/BBParameter.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/dialogue/Status.h"

namespace sk {

class Blackboard;
class Component;
class DTNode;
class DialogueTree;
struct DialogueTreeLife;

// Base of the tasks an action node runs. A run: OnExecute once, then OnUpdate once a frame from the
// next frame on, until the task calls EndAction; OnStop when the run is cut short (the node is left
// or the tree stops); OnPause/OnResume with the tree. Fields keep their values between runs: reset
// any run-time state in OnExecute.
class ActionTask {
public:
    ActionTask(const ActionTask&) = delete;
    ActionTask& operator=(const ActionTask&) = delete;
    virtual ~ActionTask() = default;

    // The object to act on instead of the tree's agent object (authored as "agent"; empty: the agent's).
    BBParameter<Handle<SceneObject>> agentOverride;

    const std::string& typeName() const;
    Status status() const { return status_; }
    bool isRunning() const { return status_ == Status::Running; }
    // Seconds of the tree's clock since this run started; 0 when not running.
    float elapsedTime() const;
    DTNode* node() const { return node_; }
    DialogueTree* tree() const;
    Blackboard* blackboard() const;
    // What this run acts on: the agent object, and its component of the task's agent type.
    SceneObject* agentObject() const { return agentObject_.get(); }
    Component* agentComponent() const { return agent_.get(); }

    // Ends the running task with success or failure; its node goes on at its next step. Ignored when
    // the task is not running.
    void EndAction(bool success = true);

    // One run of the task, for callbacks handed to other objects: ending it after the task was stopped
    // or started again does nothing.
    class Run {
    public:
        Run() = default;
        bool current() const;
        void EndAction(bool success = true) const;

    private:
        friend class ActionTask;
        std::weak_ptr<DialogueTreeLife> life_;
        ActionTask* task_ = nullptr;
        std::uint64_t run_ = 0;
    };
    Run CurrentRun() const;

    // One line for dumps and logs.
    virtual std::string summary() const { return {}; }

    // ---- driven by the node that owns the task ----
    void Attach(DTNode* node) { node_ = node; }
    void Execute();
    void Update();
    void Interrupt();
    void Pause();
    void Resume();
    void MakeReady() { status_ = Status::Resting; }
    void Validate(ReadContext& ctx);

protected:
    ActionTask() = default;
    // The component type the task acts on, looked up on the agent object.
    virtual const std::type_info& agentType() const;
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    // After the references of the file were filled: report required references left empty.
    virtual void OnValidate(ReadContext& ctx) {}

private:
    friend struct FieldCodec<std::unique_ptr<ActionTask>>;
    void ResolveAgent();
    const DialogueTypes::TaskType* type_ = nullptr;
    DTNode* node_ = nullptr;
    Status status_ = Status::Resting;
    std::uint64_t run_ = 0;
    double startClock_ = 0.0;
    Handle<SceneObject> agentObject_;
    Handle<Component> agent_;
};

// A task whose agent is a component of type T.
template <typename T>
class ActionTaskOf : public ActionTask {
public:
    T* agent() const { return dynamic_cast<T*>(agentComponent()); }

protected:
    const std::type_info& agentType() const override { return typeid(T); }
};

namespace detail {
template <>
struct HasOwnCodec<std::unique_ptr<ActionTask>> : std::true_type {};
}  // namespace detail

// Tasks in content: {"type": "TaskName", ...its fields}.
template <>
struct FieldCodec<std::unique_ptr<ActionTask>> {
    static void Read(std::unique_ptr<ActionTask>& out, const Json& j, ReadContext& ctx);
    static Json Write(const std::unique_ptr<ActionTask>& v, WriteContext& ctx);
};

}  // namespace sk
