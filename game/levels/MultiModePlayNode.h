#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/dialogue/DTNode.h"
#include "game/levels/GModeBase.h"

// Starts several game modes at once and continues on the output of the first one that finishes:
// mode i leads to output i, whatever key it reports.
class MultiModePlayNode : public sk::DTNode {
public:
    bool levelModeOver = false;
    std::vector<sk::Handle<GModeBase>> branchModes;

    int maxOutConnections() const override { return static_cast<int>(branchModes.size()); }
    bool requireActorSelection() const override { return true; }
    std::string summary() const override;

protected:
    sk::Status OnExecute(sk::Component* agent, sk::Blackboard& blackboard) override;
    void OnValidate(sk::ReadContext& ctx) override;

private:
    void OnModeFinish(const Visit& visit, const std::string& key);
};
