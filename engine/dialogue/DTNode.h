#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SerializeContext.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/dialogue/Status.h"

namespace sk {

class Blackboard;
class Component;
class DialogueTree;
struct DialogueTreeLife;

// Base of every dialogue-tree node. A node is entered (OnExecute), may be updated once a frame while
// the tree stays on it, and moves the tree on itself by calling Continue with one of its outputs;
// returning Success or Failure from OnExecute only records the outcome, the tree stays on the node.
class DTNode {
public:
    DTNode() = default;
    DTNode(const DTNode&) = delete;
    DTNode& operator=(const DTNode&) = delete;
    virtual ~DTNode() = default;

    const std::string& id() const { return id_; }
    // The registered type name.
    const std::string& typeName() const;
    DialogueTree* tree() const { return tree_; }

    Status status() const { return status_; }
    // A node that returned Running records its own outcome later.
    void SetStatus(Status status) { status_ = status; }

    // Output slots as authored: node ids, empty for a slot without a connection.
    const std::vector<std::string>& outputs() const { return outputs_; }
    int outputCount() const { return static_cast<int>(outputs_.size()); }
    // Null for an empty or missing slot.
    DTNode* output(int index) const;

    // Authoring rules: how many outputs this node may have (negative: any number) and whether it
    // wants a speaking actor (authoring only).
    virtual int maxOutConnections() const { return 1; }
    virtual bool requireActorSelection() const { return false; }
    // One line for dumps and logs.
    virtual std::string summary() const { return {}; }

    // Follows output `outputIndex` as the tree's next step, when the tree is still on this node in this
    // visit. Asked once the tree has left the node, or a second time in one visit: ignored (false).
    // An index without a connection ends the run with success.
    bool Continue(int outputIndex);

    // One visit of a node (each entry is a new one), for callbacks handed to other objects: those may
    // be called after the tree has moved on, stopped, started again or gone, and then do nothing.
    class Visit {
    public:
        Visit() = default;
        // The tree is running and still on this visit of the node.
        bool current() const;
        bool Continue(int outputIndex) const;
        // The node, while its tree exists (null afterwards).
        DTNode* node() const;

    private:
        friend class DTNode;
        std::weak_ptr<DialogueTreeLife> life_;
        DTNode* node_ = nullptr;
        std::uint64_t visit_ = 0;
    };
    Visit CurrentVisit() const;
    std::uint64_t visitId() const { return visit_; }
    // The tree is running and on this node.
    bool isCurrent() const;

protected:
    // Entered, with the tree's agent (its controller) and blackboard. Return Running while waiting.
    virtual Status OnExecute(Component* agent, Blackboard& blackboard) = 0;
    // Once a frame while the tree stays on this node, from the frame after it was entered.
    virtual void OnUpdate() {}
    // The tree leaves the node: it continued, jumped, finished or was stopped.
    virtual void OnExit() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    // After every node of the tree was read: look up other nodes by id; report problems to `ctx`.
    virtual void OnLinked(ReadContext& ctx) {}
    // After the references of the file were filled: report required references left empty.
    virtual void OnValidate(ReadContext& ctx) {}

    // Goes to `target` (a node of the same tree) as the tree's next step, as Continue does.
    bool ContinueTo(const DTNode* target);

private:
    friend class DialogueTree;
    std::string id_;
    std::vector<std::string> outputs_;
    std::vector<int> outputIndex_;
    const DialogueTypes::NodeType* type_ = nullptr;
    DialogueTree* tree_ = nullptr;
    Status status_ = Status::Resting;
    std::uint64_t visit_ = 0;
};

}  // namespace sk
