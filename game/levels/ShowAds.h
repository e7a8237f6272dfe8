#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"

// An advert break in the story: asks for an interstitial whose start opens the pause window and
// whose close closes it; ends at once, without waiting for the advert.
class ShowAds : public sk::ActionTaskOf<sk::Transform> {
public:
    std::string summary() const override { return "Show Ads "; }

protected:
    void OnExecute() override;
};
