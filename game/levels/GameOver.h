#pragma once
#include "engine/dialogue/DTNode.h"

// Ends the stage with a win or a loss through the level manager; the tree stays on this node.
class GameOver : public sk::DTNode {
public:
    bool win = false;

    int maxOutConnections() const override { return 0; }
    bool requireActorSelection() const override { return false; }
    std::string summary() const override { return win ? "Win" : "Lose"; }

protected:
    sk::Status OnExecute(sk::Component* agent, sk::Blackboard& blackboard) override;
};
