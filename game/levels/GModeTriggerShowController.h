#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/levels/GModeBase.h"

namespace sk {
class Animator;
}
class GModeTriggerShowUnit;

// An animator trigger fired `delay` seconds after the one before it (the first: after Begin).
struct AnimatorTrigger {
    sk::Handle<sk::Animator> animator;
    std::string parameter;
    float delay = 0.f;
    void Play() const;
};

// A target must touch every zone before the time-out; each zone touched reveals its objects.
class GModeTriggerShowController : public GModeBase {
public:
    std::vector<sk::Handle<GModeTriggerShowUnit>> units;  // the zones still to be touched
    float timeToEnd = 3.f;
    std::string winKey = "a";
    std::string loseKey = "b";
    std::vector<AnimatorTrigger> animatorTriggers;

    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;
    void FinishUnit(GModeTriggerShowUnit* unit);
    // Arms (or disarms) the zones' colliders.
    void ActiveUnits(bool active);

    void Awake() override;

private:
    sk::Sequence LoseEnd();
    sk::Sequence TriggerAnimator();
};
