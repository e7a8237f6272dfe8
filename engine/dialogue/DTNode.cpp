/*
 * Nodes hold no run state beyond their status and visit number, and pass requests to continue or
 * jump to their tree. The tree accepts one only while that visit is current. A Visit goes through
 * the shared life record first, so it never reaches a tree that is gone.
 */
#include "engine/dialogue/DTNode.h"

#include <typeindex>

#include "engine/dialogue/DialogueTree.h"

namespace sk {

const std::string& DTNode::typeName() const {
    static const std::string unknown = "DTNode";
    // Nodes made by Load carry type_; others are looked up by their dynamic class.
    const DialogueTypes::NodeType* type = type_ ? type_ : DialogueTypes::FindNode(std::type_index(typeid(*this)));
    return type && type->info ? type->info->name : unknown;
}

DTNode* DTNode::output(int index) const {
    if (!tree_ || index < 0 || index >= static_cast<int>(outputIndex_.size())) return nullptr;
    return tree_->NodeAt(outputIndex_[index]);
}

bool DTNode::Continue(int outputIndex) { return tree_ && tree_->ContinueFrom(this, visit_, outputIndex); }

bool DTNode::ContinueTo(const DTNode* target) { return tree_ && tree_->JumpFrom(this, visit_, target); }

bool DTNode::isCurrent() const { return tree_ && tree_->IsVisit(this, visit_); }

DTNode::Visit DTNode::CurrentVisit() const {
    Visit v;
    if (tree_) v.life_ = tree_->life();
    v.node_ = const_cast<DTNode*>(this);
    v.visit_ = visit_;
    return v;
}

DTNode* DTNode::Visit::node() const {
    auto life = life_.lock();
    return life && life->tree ? node_ : nullptr;
}

bool DTNode::Visit::current() const {
    // Locking is not enough: the record can outlive its tree, with a null pointer inside.
    auto life = life_.lock();
    return life && life->tree && life->tree->IsVisit(node_, visit_);
}

bool DTNode::Visit::Continue(int outputIndex) const {
    auto life = life_.lock();
    return life && life->tree && life->tree->ContinueFrom(node_, visit_, outputIndex);
}

SK_REGISTER(DTNode) { RegisterNode<DTNode, void>("DTNode"); }

}  // namespace sk
