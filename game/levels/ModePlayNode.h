#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/dialogue/DTNode.h"
#include "game/levels/GModeBase.h"

// Starts one game mode and continues on the output whose key equals the mode's result key.
class ModePlayNode : public sk::DTNode {
public:
    bool levelModeOver = false;
    sk::Handle<GModeBase> targetMode;
    std::vector<std::string> branchChoices;

    int maxOutConnections() const override { return static_cast<int>(branchChoices.size()); }
    bool requireActorSelection() const override { return true; }
    std::string summary() const override;

    // The output a result key leads to, -1 for none: an empty key takes output 0, else the first
    // equal entry, else the first empty entry.
    static int SelectOutput(const std::vector<std::string>& choices, const std::string& key);
    // What every mode-play node does once its mode has finished: with levelModeOver, the level's hint
    // objects go and the level manager tells that the last mode is over.
    static void HandleLevelModeOver(bool levelModeOver);

protected:
    sk::Status OnExecute(sk::Component* agent, sk::Blackboard& blackboard) override;
    void OnValidate(sk::ReadContext& ctx) override;

private:
    void OnModeFinish(const Visit& visit, const std::string& key);
};
