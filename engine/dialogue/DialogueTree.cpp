/*
 * Loads, saves and runs a dialogue tree as a small state machine. Load reads the blackboard, then
 * the nodes, and links outputs to node indexes last, so that a node may name one further down the
 * list. At run time, Start, ContinueFrom and JumpFrom only record a pending transition, which Tick
 * applies through ProcessPending and Enter. Node code and callbacks can stop or restart the tree
 * from inside a step, so the steps compare run ids and visit numbers after each such call before
 * going on.
 */
#include "engine/dialogue/DialogueTree.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/ActionTask.h"

namespace sk {
namespace {

// Empty without an agent or its object, so callers can append it to a message unconditionally.
std::string OwnerText(const Component* agent) {
    return agent && agent->sceneObject() ? " on \"" + agent->sceneObject()->name() + "\"" : std::string();
}

}  // namespace

DialogueTree::DialogueTree() : life_(std::make_shared<DialogueTreeLife>(DialogueTreeLife{this})) {}

// Visits and deferred checks may hold the record longer than the tree lives; the null pointer
// tells them it is gone.
DialogueTree::~DialogueTree() { life_->tree = nullptr; }

DTNode* DialogueTree::FindNode(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : nodes_[it->second].get();
}

DTNode* DialogueTree::NodeAt(int index) const {
    return index >= 0 && index < static_cast<int>(nodes_.size()) ? nodes_[index].get() : nullptr;
}

// ---- content ----

void DialogueTree::Load(const Json& j, ReadContext& ctx) {
    // Has to come before the nodes are cleared, as it calls OnExit on the current one.
    Abandon();
    nodes_.clear();
    byId_.clear();
    startId_.clear();
    startIndex_ = -1;
    status_ = Status::Resting;
    // The tree keeps its address across a reload, so the old record is cleared and a new one made.
    // Visits handed out earlier then stay dead, though their node pointers refer to destroyed
    // nodes.
    life_->tree = nullptr;
    life_ = std::make_shared<DialogueTreeLife>(DialogueTreeLife{this});
    blackboard_.Read(nullptr, ctx);
    // Null is a valid empty tree, and is what Save writes for one.
    if (j.is_null()) return;
    if (!j.is_object()) {
        ctx.Error("expected a dialogue tree {\"nodes\": [...]}, found " + std::string(j.type_name()));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "start" || it.key() == "blackboard" || it.key() == "nodes") continue;
        ReadContext::PathScope scope(ctx, it.key());
        ctx.Error("unknown key \"" + it.key() + "\" of a dialogue tree");
    }
    if (j.contains("blackboard")) {
        ReadContext::PathScope scope(ctx, "blackboard");
        blackboard_.Read(j["blackboard"], ctx);
    }

    // Nodes that could not be made: outputs to them are left empty without a second complaint.
    std::vector<std::string> unreadable;
    // With three listed nodes of which the second is unreadable, nodes_ holds two and this holds
    // {0, 2}, so a later error on the second kept node is reported under "nodes/2" rather than 1.
    std::vector<std::size_t> sourceIndex;  // node -> its place in the file, for paths
    {
        // Bindings inside node fields resolve by name while this scope is open, which is why the
        // blackboard had to be read beforehand.
        Blackboard::ReadScope bindings(&blackboard_);
        ReadContext::PathScope scope(ctx, "nodes");
        const Json* list = j.contains("nodes") ? &j["nodes"] : nullptr;
        if (!list || !list->is_array() || list->empty()) {
            ctx.Error("a dialogue tree needs a list of nodes");
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                ReadContext::PathScope item(ctx, std::to_string(i));
                std::size_t before = nodes_.size();
                ReadNode((*list)[i], ctx, unreadable);
                // ReadNode returns nothing; a longer nodes_ is the sign that it kept the node.
                if (nodes_.size() > before) sourceIndex.push_back(i);
            }
        }
    }

    if (j.contains("start")) {
        ReadContext::PathScope scope(ctx, "start");
        if (!j["start"].is_string()) {
            ctx.Error("expected a node id");
        } else {
            // Kept even when no such node exists, so that Save writes it back. startIndex_ then
            // stays -1 and Start ends the run with Error.
            startId_ = j["start"].get<std::string>();
            auto it = byId_.find(startId_);
            if (it != byId_.end()) startIndex_ = it->second;
            else if (std::find(unreadable.begin(), unreadable.end(), startId_) == unreadable.end())
                ctx.Error("unknown node \"" + startId_ + "\"");
        }
    } else if (!nodes_.empty()) {
        // Without a "start" key the first node that could be read is used. startId_ stays empty,
        // so Save leaves the key out again.
        startIndex_ = 0;
    }

    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        DTNode* node = nodes_[n].get();
        ReadContext::PathScope scope(ctx, "nodes");
        ReadContext::PathScope item(ctx, std::to_string(sourceIndex[n]));
        // -1 marks a slot without a connection. Slots are linked node by node, so during OnLinked
        // a node sees its own outputs and those of earlier nodes, while output() on a later node
        // still gives null.
        node->outputIndex_.assign(node->outputs_.size(), -1);
        for (std::size_t k = 0; k < node->outputs_.size(); ++k) {
            const std::string& target = node->outputs_[k];
            if (target.empty()) continue;
            auto it = byId_.find(target);
            if (it != byId_.end() && it->second == static_cast<int>(n)) {
                // A node continuing into itself never leaves: the run would spin there for good.
                ReadContext::PathScope outputs(ctx, "outputs");
                ReadContext::PathScope slot(ctx, std::to_string(k));
                ctx.Error("node \"" + node->id() + "\" outputs to itself");
            } else if (it != byId_.end()) {
                node->outputIndex_[k] = it->second;
            } else if (std::find(unreadable.begin(), unreadable.end(), target) == unreadable.end()) {
                ReadContext::PathScope outputs(ctx, "outputs");
                ReadContext::PathScope slot(ctx, std::to_string(k));
                ctx.Error("unknown node \"" + target + "\"");
            }
        }
        // Node code may throw here; the error is reported and linking goes on with the next node.
        try {
            int most = node->maxOutConnections();
            if (most >= 0 && node->outputCount() > most) {
                ReadContext::PathScope outputs(ctx, "outputs");
                ctx.Error("node \"" + node->id() + "\" has " + std::to_string(node->outputCount()) + " outputs; " +
                          node->typeName() + " takes at most " + std::to_string(most));
            }
            node->OnLinked(ctx);
        } catch (const std::exception& e) {
            ctx.Error("reading node \"" + node->id() + "\" failed: " + e.what());
        }
        // The check runs later, when the tree may have been destroyed or loaded again. The raw
        // node pointer is valid only while this record still names a tree.
        std::weak_ptr<DialogueTreeLife> life = life_;
        ctx.AfterResolve([life, node, &ctx] {
            auto alive = life.lock();
            if (!alive || !alive->tree) return;
            try {
                node->OnValidate(ctx);
            } catch (const std::exception& e) {
                ctx.Error("checking node \"" + node->id() + "\" failed: " + e.what());
            }
        });
    }
}

// Appends one node to nodes_ or reports why not. An id goes into `unreadable` when its type is
// missing or unknown, so that outputs naming it raise no further error. A duplicate id does not,
// since the first node with that id still answers to it.
void DialogueTree::ReadNode(const Json& j, ReadContext& ctx, std::vector<std::string>& unreadable) {
    if (!j.is_object()) {
        ctx.Error("a node is {\"id\": id, \"type\": name, \"outputs\": [...], ...fields}");
        return;
    }
    std::string id;
    if (j.contains("id") && j["id"].is_string()) id = j["id"].get<std::string>();
    if (id.empty()) {
        ReadContext::PathScope scope(ctx, "id");
        ctx.Error("a node needs an id (text)");
    }
    if (!j.contains("type") || !j["type"].is_string()) {
        ReadContext::PathScope scope(ctx, "type");
        ctx.Error("a node needs a type");
        if (!id.empty()) unreadable.push_back(id);
        return;
    }
    std::string typeName = j["type"].get<std::string>();
    const DialogueTypes::NodeType* type = DialogueTypes::FindNode(typeName);
    if (!type || !type->create) {
        ReadContext::PathScope scope(ctx, "type");
        ctx.Error("unknown dialogue node type \"" + typeName + "\"");
        if (!id.empty()) unreadable.push_back(id);
        return;
    }
    // Tested only after the type, so a node lacking both an id and a valid type has both reported
    // in one load.
    if (id.empty()) return;
    if (byId_.count(id)) {
        ReadContext::PathScope scope(ctx, "id");
        ctx.Error("node id \"" + id + "\" used twice");
        return;
    }
    std::unique_ptr<DTNode> node = type->create();
    node->id_ = id;
    node->type_ = type;
    node->tree_ = this;
    if (j.contains("outputs")) {
        ReadContext::PathScope scope(ctx, "outputs");
        const Json& outputs = j["outputs"];
        if (!outputs.is_array()) {
            ctx.Error("expected a list of node ids");
        } else {
            for (std::size_t k = 0; k < outputs.size(); ++k) {
                if (outputs[k].is_string()) {
                    node->outputs_.push_back(outputs[k].get<std::string>());
                } else {
                    if (!outputs[k].is_null()) {
                        ReadContext::PathScope slot(ctx, std::to_string(k));
                        ctx.Error("expected a node id or null");
                    }
                    // A null or wrong entry still takes up its slot, because nodes continue by
                    // index: in ["a", null, "b"], output 2 must remain "b".
                    node->outputs_.emplace_back();
                }
            }
        }
    }
    DialogueTypes::ReadFields(*node, *type, j, ctx, {"id", "type", "outputs"});
    // The index is the node's position after the push_back below, so the two lines must stay in
    // this order.
    byId_[id] = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(node));
}

// Outputs are written from the authored ids, not the linked indexes, so an id that matched no node
// survives a load and save. An empty slot becomes null, which Load reads back as an empty slot.
Json DialogueTree::Save(WriteContext& ctx) const {
    if (nodes_.empty() && blackboard_.variables().empty()) return nullptr;
    Json out = Json::object();
    if (!startId_.empty()) out["start"] = startId_;
    if (!blackboard_.variables().empty()) out["blackboard"] = blackboard_.Write(ctx);
    Json list = Json::array();
    for (auto& node : nodes_) {
        Json n = Json::object();
        n["id"] = node->id();
        n["type"] = node->typeName();
        Json outputs = Json::array();
        for (auto& o : node->outputs_) outputs.push_back(o.empty() ? Json() : Json(o));
        n["outputs"] = outputs;
        if (const DialogueTypes::NodeType* type = node->type_) DialogueTypes::WriteFields(*node, *type, n, ctx);
        list.push_back(std::move(n));
    }
    out["nodes"] = std::move(list);
    return out;
}

std::string DialogueTree::Describe() const {
    std::string out;
    for (auto& node : nodes_) {
        out += node->id() + " [" + node->typeName() + "] " + StatusName(node->status());
        if (node.get() == current_) out += " (current)";
        // A slot without a connection shows as "-", so outputs ["ask", null] print as "-> ask -".
        if (!node->outputs_.empty()) {
            out += " ->";
            for (auto& o : node->outputs_) out += " " + (o.empty() ? std::string("-") : o);
        }
        std::string summary = node->summary();
        if (!summary.empty()) out += ": " + summary;
        out += "\n";
    }
    return out;
}

// ---- running ----

void DialogueTree::Start(std::function<void(bool success)> onFinish) {
    // A callback of the run being replaced may itself start a run; that one is replaced too.
    for (int i = 0; running_ && i < 4; ++i) Finish(Status::Failure);
    // Still running after four attempts means that something started a new run during each Finish;
    // giving up here avoids looping forever.
    if (running_) {
        Log::Error("dialogue tree" + OwnerText(agent_) + ": its finish callbacks keep starting it; not started again");
        return;
    }
    // Tick and ProcessPending compare this number to notice that a callback has replaced the run
    // they were working on.
    ++runId_;
    running_ = true;
    paused_ = false;
    status_ = Status::Running;
    clock_ = 0.0;
    warnedLoop_ = false;
    current_ = nullptr;
    onFinish_ = std::move(onFinish);
    for (auto& node : nodes_) node->status_ = Status::Resting;
    // Comes after running_ and onFinish_ are set, because Finish does nothing on a tree that is
    // not running. The callback therefore receives false before Start returns.
    if (startIndex_ < 0) {
        Log::Error("dialogue tree" + OwnerText(agent_) + " has no start node");
        Finish(Status::Error);
        return;
    }
    pending_ = {Pending::Kind::Enter, startIndex_, -1};
}

// All run state is cleared before any outside code is called. OnExit, subscribers and the callback
// thus see a stopped tree, a nested Finish returns at once, and any of them may call Start. The
// callback is moved to a local first, so a run started meanwhile can store its own.
void DialogueTree::Finish(Status result) {
    if (!running_) return;
    DTNode* node = current_;
    auto callback = std::move(onFinish_);
    onFinish_ = nullptr;
    running_ = false;
    paused_ = false;
    pending_ = {};
    current_ = nullptr;
    status_ = result;
    // If OnExit throws, the Finish call in ReportException returns immediately, so `result` stands
    // and the notifications below still go out.
    if (node) Call(node, nullptr, "OnExit", [node] { node->OnExit(); });
    Guarded("dialogue finished", agent_, [&] { finished.Raise(result); });
    if (callback) Guarded("dialogue finish callback", agent_, [&] { callback(result == Status::Success); });
}

// Like Finish, but the callback is dropped and `finished` is not raised; the status becomes
// Failure.
void DialogueTree::Abandon() {
    if (!running_) return;
    DTNode* node = current_;
    onFinish_ = nullptr;
    running_ = false;
    paused_ = false;
    pending_ = {};
    current_ = nullptr;
    status_ = Status::Failure;
    if (node) Call(node, nullptr, "OnExit", [node] { node->OnExit(); });
}

// A transition already waiting is kept and applied at the first step after Resume. current_ is
// null between Start and that first step, hence the test below.
void DialogueTree::Pause() {
    if (!running_ || paused_) return;
    paused_ = true;
    if (DTNode* node = current_) Call(node, nullptr, "OnPause", [node] { node->OnPause(); });
}

void DialogueTree::Resume() {
    if (!running_ || !paused_) return;
    paused_ = false;
    if (DTNode* node = current_) Call(node, nullptr, "OnResume", [node] { node->OnResume(); });
}

void DialogueTree::Tick(float deltaTime) {
    if (!running_ || paused_) return;
    clock_ += deltaTime;
    const std::uint64_t run = runId_;
    // A node that has already asked to move on gets no further update. As updating comes before
    // transitions, a node entered in this step is first updated in the next one.
    if (pending_.kind == Pending::Kind::None && current_) {
        DTNode* node = current_;
        Call(node, nullptr, "OnUpdate", [node] { node->OnUpdate(); });
        // OnUpdate may have ended or replaced the run; a new run has to wait for its own next
        // step.
        if (!running_ || runId_ != run) return;
    }
    ProcessPending();
}

// The first request of a visit wins and later ones get false. The index is not checked here: one
// without a connection also returns true, and the next step then ends the run with success.
bool DialogueTree::ContinueFrom(const DTNode* node, std::uint64_t visit, int outputIndex) {
    if (!IsVisit(node, visit) || pending_.kind != Pending::Kind::None) return false;
    pending_ = {Pending::Kind::Output, -1, outputIndex};
    return true;
}

bool DialogueTree::JumpFrom(const DTNode* node, std::uint64_t visit, const DTNode* target) {
    if (!IsVisit(node, visit) || pending_.kind != Pending::Kind::None) return false;
    // Looked up by id to get the index, after checking that the target belongs to this tree.
    // Unlike an authored output, a jump may target the node itself, which is then left and entered
    // as a new visit.
    auto it = target && target->tree_ == this ? byId_.find(target->id()) : byId_.end();
    if (it == byId_.end()) return false;
    pending_ = {Pending::Kind::Enter, it->second, -1};
    return true;
}

void DialogueTree::ProcessPending() {
    const std::uint64_t run = runId_;
    int steps = 0;
    while (pending_.kind != Pending::Kind::None && running_ && !paused_ && runId_ == run) {
        // After 1000 transitions the next one stays in pending_ untouched, and the following Tick
        // carries on from it. The warning appears once per run.
        if (++steps > kMaxStepsPerTick) {
            if (!warnedLoop_) {
                Log::Warning("dialogue tree" + OwnerText(agent_) + " went through " + std::to_string(kMaxStepsPerTick) +
                             " nodes in one frame; going on next frame");
                warnedLoop_ = true;
            }
            return;
        }
        // Cleared before any node code runs, so that the node entered below can record a request
        // of its own, which the loop then picks up.
        Pending p = pending_;
        pending_ = {};
        int target = p.target;
        if (p.kind == Pending::Kind::Output) {
            DTNode* from = current_;
            target = from && p.output >= 0 && p.output < static_cast<int>(from->outputIndex_.size())
                         ? from->outputIndex_[p.output]
                         : -1;
            // No connection on that output: the run is over, and that counts as a success.
            if (target < 0) {
                Finish(Status::Success);
                return;
            }
        }
        if (DTNode* old = current_) {
            // With current_ null, a request made from OnExit is refused, and if OnExit stops the
            // tree or throws, Finish finds no node to leave a second time.
            current_ = nullptr;
            if (!Call(old, nullptr, "OnExit", [old] { old->OnExit(); })) return;
            if (!running_ || runId_ != run) return;
        }
        Enter(target);
    }
}

void DialogueTree::Enter(int index) {
    DTNode* node = nodes_[index].get();
    current_ = node;
    // Serials are not reset between runs, so a Visit from an earlier entry or run cannot match
    // this one, even on the same node.
    node->visit_ = NextSerial();
    const std::uint64_t visit = node->visit_;
    node->status_ = Status::Running;
    if (nodeEntered.HasSubscribers()) {
        Guarded("dialogue nodeEntered", agent_, [&] { nodeEntered.Raise(node); });
        // A subscriber may have stopped or restarted the tree; OnExecute must not run for a visit
        // that is over. The same test follows OnExecute.
        if (!IsVisit(node, visit)) return;
    }
    Status result = Status::Running;
    if (!Call(node, nullptr, "OnExecute", [&] { result = node->OnExecute(agent_, blackboard_); })) return;
    if (!IsVisit(node, visit)) return;
    if (result == Status::Error) {
        node->status_ = Status::Error;
        Log::Error("dialogue node \"" + node->id() + "\" (" + node->typeName() + ")" + OwnerText(agent_) +
                   " failed; the tree stops");
        Finish(Status::Error);
        return;
    }
    // A node that asked to continue already has recorded its own outcome.
    if (pending_.kind == Pending::Kind::None) node->status_ = result;
}

void DialogueTree::ReportException(const DTNode* node, const ActionTask* task, const char* what,
                                   std::exception_ptr error) {
    std::string where = "dialogue";
    if (node) where += " node \"" + node->id() + "\" (" + node->typeName() + ")";
    if (task) where += " task " + task->typeName();
    where += std::string(" ") + what;
    LogCaughtException(where, agent_, error);
    // When OnExit throws during Finish or Abandon, the run is already over and the node keeps the
    // status it had.
    if (node && running_) const_cast<DTNode*>(node)->status_ = Status::Error;
    // The node is still current if OnExecute or OnUpdate threw, so it gets its OnExit here and can
    // release what it started.
    Finish(Status::Error);
}

}  // namespace sk
