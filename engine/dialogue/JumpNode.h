#pragma once
#include <string>

#include "engine/dialogue/DTNode.h"

namespace sk {

// Goes on at another node of the same tree, named by id: loops and shared endings.
class JumpNode : public DTNode {
public:
    std::string target;

    int maxOutConnections() const override { return 0; }
    std::string summary() const override { return "to " + target; }

protected:
    Status OnExecute(Component* agent, Blackboard& blackboard) override;
    void OnLinked(ReadContext& ctx) override;
};

}  // namespace sk
