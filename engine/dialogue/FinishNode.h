#pragma once
#include "engine/dialogue/DTNode.h"

namespace sk {

// Ends the tree's run with success or failure.
class FinishNode : public DTNode {
public:
    bool success = true;

    int maxOutConnections() const override { return 0; }
    std::string summary() const override { return success ? "success" : "failure"; }

protected:
    Status OnExecute(Component* agent, Blackboard& blackboard) override;
};

}  // namespace sk
