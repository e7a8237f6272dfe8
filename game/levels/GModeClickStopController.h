#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"

class GModeClickStopUnit;

// Moving targets shown one after another; each release of the finger stops the current one. The
// mode is won when every target stopped close enough to its mark.
class GModeClickStopController : public GModeBase {
public:
    std::vector<sk::Handle<GModeClickStopUnit>> units;
    std::string winKey = "a";
    std::string loseKey = "b";
    int nowIndex = 0;

    void Begin(FinishCallback onFinish) override;
    // Called by the unit that was just stopped.
    void ShowNext();

    void Awake() override;
};
