/*
 * Carries a task through its run and reads and writes tasks as JSON. Execute marks the task
 * running, gives the run a fresh serial from the tree, notes the clock and resolves the agent
 * before it hands over to the virtual OnExecute. Hooks of a run go through the tree's Call, while
 * EndAction only records a status for the owning node to find. The serial is what lets a Run held
 * by a callback tell its own run from a later one.
 */
#include "engine/dialogue/ActionTask.h"

#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/DTNode.h"
#include "engine/dialogue/DialogueTree.h"

namespace sk {

const std::string& ActionTask::typeName() const {
    static const std::string unknown = "ActionTask";
    // Tasks read from JSON carry their type; one created in code has type_ null and is looked up
    // by its dynamic C++ type.
    const DialogueTypes::TaskType* type = type_ ? type_ : DialogueTypes::FindTask(std::type_index(typeid(*this)));
    return type && type->info ? type->info->name : unknown;
}

DialogueTree* ActionTask::tree() const { return node_ ? node_->tree() : nullptr; }

Blackboard* ActionTask::blackboard() const {
    DialogueTree* t = tree();
    return t ? &t->blackboard() : nullptr;
}

float ActionTask::elapsedTime() const {
    DialogueTree* t = tree();
    // The subtraction is done in double and narrowed afterwards, so a long-running clock costs no
    // precision: 12.5 minus a start of 10.0 gives 2.5.
    return isRunning() && t ? static_cast<float>(t->clock() - startClock_) : 0.f;
}

const std::type_info& ActionTask::agentType() const { return typeid(Transform); }

// Picks the object first, the override before the tree agent's own, then the component on it. Done
// on each Execute, so a bound override is read afresh for every run.
void ActionTask::ResolveAgent() {
    DialogueTree* t = tree();
    Component* treeAgent = t ? t->agent() : nullptr;
    SceneObject* object = agentOverride.value().get();
    if (!object && treeAgent) object = treeAgent->sceneObject();
    agentObject_ = Handle<SceneObject>(object);
    Component* found = nullptr;
    const TypeInfo* wanted = TypeRegistry::Find(std::type_index(agentType()));
    if (object && wanted) {
        const TypeInfo* agentTypeInfo = treeAgent ? TypeRegistry::OfObject(*treeAgent) : nullptr;
        // The tree's agent is taken directly when it sits on the chosen object and has the wanted
        // type; a lookup by type name could return another component of that type.
        if (treeAgent && treeAgent->sceneObject() == object && agentTypeInfo && agentTypeInfo->IsA(*wanted))
            found = treeAgent;
        else
            found = object->GetComponent(wanted->name);
    }
    agent_ = Handle<Component>(found);
    // A missing agent only warns. The run goes on, so OnExecute has to cope with agentComponent()
    // being null.
    if (!found) {
        std::string where = node_ ? " on node \"" + node_->id() + "\"" : std::string();
        std::string what = wanted ? wanted->name : std::string(agentType().name());
        Log::Warning("task " + typeName() + where + ": no " + what +
                     (object ? " on \"" + object->name() + "\"" : std::string(" agent")));
    }
}

void ActionTask::Execute() {
    DialogueTree* t = tree();
    if (!t) {
        Log::Error("task " + typeName() + " runs outside a dialogue tree");
        status_ = Status::Failure;
        return;
    }
    // Must come before OnExecute: EndAction is ignored unless the task is running, so a task that
    // ends at once could not do so otherwise.
    status_ = Status::Running;
    run_ = t->NextSerial();
    startClock_ = t->clock();
    ResolveAgent();
    t->Call(node_, this, "OnExecute", [this] { OnExecute(); });
}

void ActionTask::Update() {
    if (!isRunning()) return;
    tree()->Call(node_, this, "OnUpdate", [this] { OnUpdate(); });
}

void ActionTask::Interrupt() {
    if (!isRunning()) return;
    // Resting is set before OnStop, so an EndAction called from there is ignored and earlier Run
    // objects are no longer current.
    status_ = Status::Resting;
    tree()->Call(node_, this, "OnStop", [this] { OnStop(); });
}

void ActionTask::Pause() {
    if (isRunning()) tree()->Call(node_, this, "OnPause", [this] { OnPause(); });
}

void ActionTask::Resume() {
    if (isRunning()) tree()->Call(node_, this, "OnResume", [this] { OnResume(); });
}

void ActionTask::EndAction(bool success) {
    // The first call decides: EndAction(true) followed by EndAction(false) leaves Success.
    if (!isRunning()) return;
    status_ = success ? Status::Success : Status::Failure;
}

void ActionTask::Validate(ReadContext& ctx) {
    try {
        OnValidate(ctx);
    } catch (const std::exception& e) {
        ctx.Error("checking " + typeName() + " failed: " + e.what());
    }
}

ActionTask::Run ActionTask::CurrentRun() const {
    Run r;
    if (DialogueTree* t = tree()) r.life_ = t->life();
    r.task_ = const_cast<ActionTask*>(this);
    r.run_ = run_;
    return r;
}

bool ActionTask::Run::current() const {
    auto life = life_.lock();
    // The life is checked before task_ is touched, because task_ is a plain pointer. A default Run
    // has no life and so is never current.
    return life && life->tree && task_->isRunning() && task_->run_ == run_;
}

void ActionTask::Run::EndAction(bool success) const {
    if (current()) task_->EndAction(success);
}

void FieldCodec<std::unique_ptr<ActionTask>>::Read(std::unique_ptr<ActionTask>& out, const Json& j, ReadContext& ctx) {
    // Cleared first, so every error path leaves an empty entry, which ActionNode skips.
    out.reset();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error("an action task is {\"type\": name, ...fields}");
        return;
    }
    std::string name = j["type"].get<std::string>();
    const DialogueTypes::TaskType* type = DialogueTypes::FindTask(name);
    if (!type || !type->create) {
        ReadContext::PathScope scope(ctx, "type");
        ctx.Error("unknown action task type \"" + name + "\"");
        return;
    }
    std::unique_ptr<ActionTask> task = type->create();
    task->type_ = type;
    DialogueTypes::ReadFields(*task, *type, j, ctx, {"type"});
    out = std::move(task);
}

Json FieldCodec<std::unique_ptr<ActionTask>>::Write(const std::unique_ptr<ActionTask>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    const DialogueTypes::TaskType* type = v->type_ ? v->type_ : DialogueTypes::FindTask(std::type_index(typeid(*v)));
    if (!type) return nullptr;
    Json out = Json::object();
    out["type"] = type->info->name;
    DialogueTypes::WriteFields(*v, *type, out, ctx);
    return out;
}

SK_REGISTER(ActionTask) {
    RegisterTask<ActionTask, void>("ActionTask").Field("agent", &ActionTask::agentOverride);
}

}  // namespace sk
