#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/DTNode.h"
#include "engine/render/SpriteAsset.h"
#include "game/data/LocalizatoinConfig.h"

// Shows a speech bubble with icon buttons and continues on the output of the icon picked.
class BranchChoiceNode : public sk::DTNode {
public:
    struct Choice {
        std::shared_ptr<sk::SpriteAsset> Icon;
    };

    std::shared_ptr<UI::Localization::LocalizatoinConfig> dialogText;
    bool dialogArrowLeft = true;
    std::vector<Choice> branchChoices;

    int maxOutConnections() const override { return static_cast<int>(branchChoices.size()); }
    bool requireActorSelection() const override { return true; }
    std::string summary() const override;

protected:
    sk::Status OnExecute(sk::Component* agent, sk::Blackboard& blackboard) override;

private:
    void OnSelect(const Visit& visit, int index);
};
