#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sk {
class Transform;
}

// One moving target of the click-stop mode: while shown, the next release of the finger (not on the
// user interface) freezes its animation and hands over to the next target.
class GModeClickStopUnit : public sk::Behaviour {
public:
    sk::Handle<sk::SceneObject> targetObject;
    sk::Handle<sk::Transform> targetPosition;
    float thresholdDistance = 1.f;

    // The target stopped within the threshold of its mark (in the x-y plane).
    bool IsFinish() const;

    void Update() override;
};
